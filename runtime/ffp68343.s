; ===========================================================================
;  ffp68343 - fast floating point arithmetic of Kestrovanta programs
; ===========================================================================
;
;  68000 assembly for GNU as in MRI mode (m68k-linux-gnu-as -m68000 --mri).
;  Written from the number format alone:
;
;     bits 31..8  mantissa, the binary fraction 0.1xxx (bit 31 is 1)
;     bit  7      sign (1 = negative)
;     bits 6..0   exponent, excess 64: value = mantissa * 2^(exponent-64)
;
;  Zero is the word 0.  On input, every word whose bit 31 is 0 is read as
;  zero (whatever its sign and exponent); every result that is zero is the
;  word 0.
;
;  Routines (the left operand in d7, the right one in d6):
;     ffpadd   d7 := d7 + d6         ffpsub   d7 := d7 - d6
;     ffpmul2  d7 := d7 * d6         ffpdiv   d7 := d7 / d6
;     ffpcmp   condition codes as a cmp.l of d6 from d7 would set them for
;              the two values: Z when equal; N and C when d7 < d6; none of
;              N, Z, V, C when d7 > d6 (so both the signed and the unsigned
;              branches work); X unchanged.
;  Conversions (the operand in d7, the result there):
;     ffpifp   d7 := the signed long integer in d7 as a real (rounded as
;              below: integers beyond 2^24 lose their low bits)
;     ffptrunc d7 := the real in d7 as a signed long integer, truncated
;              toward zero
;     ffpround d7 := the real in d7 as a signed long integer, rounded to
;              the nearest, a half away from zero (2.5 gives 3, -2.5 -3)
;     A real beyond the range of a long converts to the nearest long,
;     $7fffffff or $80000000.
;  No routine changes a register other than d7 (ffpcmp changes none).  The
;  condition codes are undefined after the arithmetic and conversion
;  routines.
;
;  Results are rounded to the nearest 24-bit mantissa, an exact half to the
;  even one.  The exact result is formed with enough guard bits and a
;  sticky bit for that: the operands are aligned in 32 bits with the
;  mantissa in bits 30..7, the bits shifted out are ORed into bit 0, and
;  the product or quotient is developed to 32 significant bits, the rest
;  ORed into bit 0.  A result whose rounded exponent exceeds 127 becomes
;  the largest magnitude ($ffffff7f or $ffffffff); one whose exponent falls
;  below 0 becomes zero.  Division by zero raises deridu's exception 2.
; ===========================================================================

        xdef    ffp68343__ffpadd
        xdef    ffp68343__ffpsub
        xdef    ffp68343__ffpmul2
        xdef    ffp68343__ffpdiv
        xdef    ffp68343__ffpcmp
        xdef    ffp68343__ffpifp
        xdef    ffp68343__ffptrunc
        xdef    ffp68343__ffpround

EX_REAL_DIVZERO equ     2

; ---------------------------------------------------------------------------
; ffpadd, ffpsub
; ---------------------------------------------------------------------------
ffp68343__ffpsub:
        movem.l d0-d5/a0,-(a7)
        move.l  d6,d4
        eor.b   #$80,d4                 ; subtract = add the negated value
        bra.s   fa_common

ffp68343__ffpadd:
        movem.l d0-d5/a0,-(a7)
        move.l  d6,d4
fa_common:
        move.l  d7,d5
        bpl     fa_left_zero
        tst.l   d4
        bpl     fa_done                 ; right zero: d7 stays
        moveq   #$7f,d1
        and.b   d5,d1                   ; d1 = exponent of d5
        moveq   #$7f,d3
        and.b   d4,d3                   ; d3 = exponent of d4
        cmp.w   d3,d1
        bcc.s   fa_ordered
        exg     d4,d5                   ; d5 has the larger exponent
        exg     d1,d3
fa_ordered:
        moveq   #0,d2
        move.b  d5,d2
        and.b   #$80,d2                 ; d2 = sign of the result (so far)
        move.b  d5,d0
        eor.b   d4,d0
        and.l   #$80,d0
        move.l  d0,a0                   ; a0 <> 0: the signs differ
        sub.w   d1,d3
        neg.w   d3                      ; d3 = exponent difference
        clr.b   d5
        lsr.l   #1,d5                   ; mantissas in bits 30..7
        clr.b   d4
        lsr.l   #1,d4
        cmp.w   #32,d3
        bls.s   fa_align
        moveq   #32,d3                  ; shifts of 32 and more leave only sticky
fa_align:
        move.l  d4,d0
        lsr.l   d3,d4
        move.l  d4,d7
        lsl.l   d3,d7
        cmp.l   d0,d7
        beq.s   fa_aligned
        or.b    #1,d4                   ; sticky: bits were shifted out
fa_aligned:
        move.l  a0,d0
        tst.b   d0
        bne.s   fa_subtract
        add.l   d4,d5                   ; equal signs
        bmi.s   fa_carry
        add.l   d5,d5                   ; bit 30 is the top: exponent stays
        bra.s   fa_pack
fa_carry:
        addq.w  #1,d1                   ; the sum reached bit 31
        bra.s   fa_pack
fa_subtract:
        cmp.l   d4,d5
        beq.s   fa_zero
        bhi.s   fa_minuend
        exg     d4,d5                   ; only with equal exponents
        eor.b   #$80,d2
fa_minuend:
        sub.l   d4,d5
        addq.w  #1,d1
fa_normalise:
        tst.l   d5
        bmi.s   fa_pack
        add.l   d5,d5
        subq.w  #1,d1
        bra.s   fa_normalise
fa_pack:
        move.l  d5,d0
        bsr     fp_pack
        bra.s   fa_done
fa_left_zero:
        moveq   #0,d7
        tst.l   d4
        bpl.s   fa_done
        move.l  d4,d7
        bra.s   fa_done
fa_zero:
        moveq   #0,d7
fa_done:
        movem.l (a7)+,d0-d5/a0
        rts

; ---------------------------------------------------------------------------
; ffpmul2
; ---------------------------------------------------------------------------
ffp68343__ffpmul2:
        movem.l d0-d5/a0,-(a7)
        move.l  d7,d5
        bpl     mu_zero
        move.l  d6,d4
        bpl     mu_zero
        move.b  d5,d2
        eor.b   d4,d2
        and.l   #$80,d2                 ; d2 = sign
        moveq   #$7f,d1
        and.b   d5,d1
        moveq   #$7f,d0
        and.b   d4,d0
        add.w   d0,d1
        sub.w   #64,d1                  ; d1 = exponent
        ; mantissa a = ah*256+al, b = bh*256+bl (ah, bh 16 bits; al, bl 8)
        ; product P = X*2^16 + Y*2^8 + Z with X = ah*bh, Y = ah*bl+al*bh,
        ; Z = al*bl; the top 32 bits of P are X + Y/256 + carry.
        move.l  d5,d0
        swap    d0                      ; d0.w = ah
        move.l  d4,d3
        swap    d3                      ; d3.w = bh
        move.w  d0,d7
        mulu    d3,d7
        move.l  d7,a0                   ; a0 = X
        move.w  d4,d7
        lsr.w   #8,d7                   ; bl
        mulu    d7,d0                   ; d0 = ah*bl
        move.w  d5,d7
        lsr.w   #8,d7                   ; d7.w = al
        mulu    d7,d3                   ; d3 = al*bh
        add.l   d3,d0                   ; d0 = Y
        move.w  d4,d3
        lsr.w   #8,d3
        mulu    d7,d3                   ; d3 = Z
        moveq   #0,d7
        move.b  d0,d7
        lsl.l   #8,d7
        add.l   d3,d7                   ; d7 = low 17 bits: (Y mod 256)*256+Z
        lsr.l   #8,d0
        add.l   a0,d0                   ; X + Y/256
        move.l  d7,d3
        clr.w   d3
        swap    d3
        add.l   d3,d0                   ; d0 = P / 2^16, d7.w = P mod 2^16
        tst.l   d0
        bmi.s   mu_normal
        add.w   d7,d7                   ; product below 1/2: one more bit
        addx.l  d0,d0
        subq.w  #1,d1
mu_normal:
        tst.w   d7
        beq.s   mu_exact
        or.b    #1,d0
mu_exact:
        bsr     fp_pack
        bra.s   mu_done
mu_zero:
        moveq   #0,d7
mu_done:
        movem.l (a7)+,d0-d5/a0
        rts

; ---------------------------------------------------------------------------
; ffpdiv
; ---------------------------------------------------------------------------
ffp68343__ffpdiv:
        movem.l d0-d5/a0,-(a7)
        move.l  d6,d4
        bpl     dv_by_zero
        move.l  d7,d5
        bpl     dv_zero
        move.b  d5,d2
        eor.b   d4,d2
        and.l   #$80,d2                 ; d2 = sign
        moveq   #$7f,d1
        and.b   d5,d1
        moveq   #$7f,d0
        and.b   d4,d0
        sub.w   d0,d1
        add.w   #64,d1                  ; d1 = exponent for a quotient < 1
        lsr.l   #8,d5                   ; 24-bit mantissas
        lsr.l   #8,d4
        cmp.l   d4,d5
        bcc.s   dv_one
        add.l   d5,d5                   ; quotient below 1: start one bit on
        bra.s   dv_start
dv_one:
        addq.w  #1,d1
dv_start:
        moveq   #0,d0                   ; 32 quotient bits, the first is 1
        moveq   #31,d3
dv_loop:
        add.l   d0,d0
        cmp.l   d4,d5
        bcs.s   dv_next
        sub.l   d4,d5
        addq.l  #1,d0
dv_next:
        add.l   d5,d5
        dbra    d3,dv_loop
        tst.l   d5
        beq.s   dv_exact
        or.b    #1,d0                   ; sticky: a remainder is left
dv_exact:
        bsr     fp_pack
        bra.s   dv_done
dv_zero:
        moveq   #0,d7
dv_done:
        movem.l (a7)+,d0-d5/a0
        rts
dv_by_zero:
        lea     32(a7),a1               ; the caller's system stack
        moveq   #EX_REAL_DIVZERO,d0
        jmp     deridu__raise

; fp_pack: d0 = 32 significant bits (bit 31 set, sticky in bit 0),
; d1.w = exponent, d2.b = sign.  Result d7 = the rounded word.  Changes d0,
; d1, d3.
fp_pack:
        move.b  d0,d3                   ; the bits below the mantissa
        clr.b   d0
        cmp.b   #$80,d3
        bcs.s   pk_rounded
        bhi.s   pk_up
        btst    #8,d0                   ; exactly half: to the even mantissa
        beq.s   pk_rounded
pk_up:
        add.l   #$100,d0
        bcc.s   pk_rounded
        move.l  #$80000000,d0           ; rounded up to the next power of 2
        addq.w  #1,d1
pk_rounded:
        tst.w   d1
        bmi.s   pk_zero
        cmp.w   #127,d1
        ble.s   pk_word
        move.l  #$ffffff00,d0           ; overflow: the largest magnitude
        moveq   #127,d1
pk_word:
        move.b  d1,d0
        or.b    d2,d0
        move.l  d0,d7
        rts
pk_zero:
        moveq   #0,d7                   ; underflow
        rts

; ---------------------------------------------------------------------------
; ffpifp
; ---------------------------------------------------------------------------
ffp68343__ffpifp:
        movem.l d0-d3,-(a7)
        move.l  d7,d0
        beq.s   if_done                 ; 0 is the word 0
        moveq   #0,d2                   ; d2.b = sign
        tst.l   d0
        bpl.s   if_magnitude
        neg.l   d0                      ; -2^31 stays $80000000, its magnitude
        move.b  #$80,d2                 ; read unsigned
if_magnitude:
        moveq   #96,d1                  ; d0 = 0.d0 * 2^32: exponent 64 + 32
        cmp.l   #$10000,d0
        bcc.s   if_normalise
        swap    d0                      ; below 2^16: sixteen places at once
        sub.w   #16,d1
if_normalise:
        tst.l   d0
        bmi.s   if_pack
        add.l   d0,d0
        subq.w  #1,d1
        bra.s   if_normalise
if_pack:
        bsr     fp_pack                 ; d0 holds every bit: no sticky needed
if_done:
        movem.l (a7)+,d0-d3
        rts

; ---------------------------------------------------------------------------
; ffptrunc, ffpround
; ---------------------------------------------------------------------------
ffp68343__ffptrunc:
        movem.l d0-d3,-(a7)
        moveq   #0,d3                   ; d3 = 1 when rounding
        bra.s   ti_common
ffp68343__ffpround:
        movem.l d0-d3,-(a7)
        moveq   #1,d3
ti_common:
        move.l  d7,d0
        bpl.s   ti_zero                 ; bit 31 clear: zero
        moveq   #$7f,d1
        and.b   d0,d1
        sub.w   #64,d1                  ; d1 = n: the value is 0.m * 2^n
        move.b  d0,d2                   ; d2 bit 7 = sign
        clr.b   d0                      ; d0 = 0.m * 2^32
        cmp.w   #32,d1
        bge.s   ti_large
        add.w   d3,d1                   ; rounding: one bit below the point
        ble.s   ti_zero                 ; no bit left above it
        neg.w   d1
        add.w   #32,d1                  ; 32 - n (31 - n): 0 .. 31
        lsr.l   d1,d0
        tst.w   d3
        beq.s   ti_sign
        addq.l  #1,d0                   ; the half bit rounds the magnitude up
        lsr.l   #1,d0
ti_sign:
        tst.b   d2
        bpl.s   ti_result
        neg.l   d0
ti_result:
        move.l  d0,d7
        movem.l (a7)+,d0-d3
        rts
ti_large:
        bgt.s   ti_saturate             ; n > 32: beyond 2^32 (the flags of
                                        ; the cmp are still those)
        tst.b   d2                      ; n = 32: the magnitude is d0 >= 2^31,
        bpl.s   ti_saturate             ; a long only as -2^31
        cmp.l   #$80000000,d0
        beq.s   ti_result
ti_saturate:
        move.l  #$7fffffff,d0
        tst.b   d2
        bpl.s   ti_result
        addq.l  #1,d0                   ; $80000000
        bra.s   ti_result
ti_zero:
        moveq   #0,d0
        bra.s   ti_result

; ---------------------------------------------------------------------------
; ffpcmp
; ---------------------------------------------------------------------------
ffp68343__ffpcmp:
        movem.l d0-d2,-(a7)
        moveq   #0,d2                   ; moveq leaves X alone
        addx.l  d2,d2                   ; d2 = the caller's X (0 or 1)
        move.l  d7,d0
        bsr.s   fp_key
        move.l  d0,d1                   ; d1 = key of d7
        move.l  d6,d0
        bsr.s   fp_key                  ; d0 = key of d6
        cmp.l   d0,d1
        beq.s   cp_equal
        blt.s   cp_less
        moveq   #1,d1                   ; greater: flags of 1 - 0
        moveq   #0,d0
        bra.s   cp_set
cp_less:
        moveq   #0,d1                   ; less: flags of 0 - 1
        moveq   #1,d0
        bra.s   cp_set
cp_equal:
        moveq   #0,d1
        moveq   #0,d0
cp_set:
        lsr.l   #1,d2                   ; X := the caller's X again (the bit
                                        ; shifted out); the keys' shifts and
                                        ; negations changed it
        cmp.l   d0,d1                   ; N, Z, V, C; cmp leaves X alone
        movem.l (a7)+,d0-d2             ; movem leaves the flags alone
        rts

; fp_key: d0 = a word; result d0 = a signed long that orders like the
; value: exponent in bits 30..24, mantissa in 23..0, negated for negative
; values, 0 for zero.
fp_key:
        tst.l   d0
        bpl.s   fk_zero
        move.l  d2,-(a7)
        moveq   #$7f,d2
        and.b   d0,d2
        ror.l   #8,d2
        tst.b   d0
        bmi.s   fk_negative
        lsr.l   #8,d0
        or.l    d2,d0
        bra.s   fk_done
fk_negative:
        lsr.l   #8,d0
        or.l    d2,d0
        neg.l   d0
fk_done:
        move.l  (a7)+,d2
        rts
fk_zero:
        moveq   #0,d0
        rts
        END
