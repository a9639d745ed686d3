; ===========================================================================
;  Start-up module of kv programs on Linux: the execution tests and kv-run
; ===========================================================================
;
;  Linked in front of a translated kv program and the run-time libraries;
;  the only module of such a program that talks to Linux (the run-time
;  libraries deridu.s and ffp68343.s beside it stay the calculator side
;  and make no system call).  _start calls _main like a calculator shell
;  would.  How it ends depends on the process's arguments:
;
;  With an argument (the execution tests run "program.elf report") it
;  reports to the test harness on standard output, after whatever the
;  program wrote there, and exits with status 0:
;
;     +0   4  the text "KVX1"
;     +4   4  deridu__exit_code: 0 normal end, an exception code, or -1
;             when handle_exceptions never ran
;     +8   4  1 when the system stack pointer after _main equals the one
;             before it, else 0
;     +12  4  address of _main (start of the dump)
;     +16  4  length of the dump
;     +20     the bytes from _main to the end of __pascal_function_result:
;             the program's code and all its data (a program with more
;             than 32 KB of data has some of it before _comment)
;
;  Without one (the PC run of kv-run) the end of the program becomes the
;  exit status:
;
;       0      normal end (deridu__exit_code 0)
;       1-250  ended by run-time exception N (codes above 250 give 250)
;       251    _main returned with a different system stack pointer
;       252    standard output could not be written (either way)
;       255    _main returned without passing __pascal_end_of_program
;              (deridu__exit_code still -1)
;
;  kv-run turns that into its own status and names the exception.
;
;  The hostio library definition (home/UNITS/hostio.pas) declares the
;  routines of the second half; programs call them as hostio::NAME
;  (hostio[NAME] on Fargo 1), which the translation for GNU as spells
;  hostio__NAME.  Every routine keeps all registers (d0-d7/a0-a6) and the
;  condition codes are undefined afterwards:
;
;     writeint   d0.w   a signed integer, in decimal
;     writelong  d0.l   a signed longint, in decimal
;     writechar  d0.b   one character
;     writestr   a0     a zero-terminated string
;     writereal  d0.l   a fast floating point real, as -d.dddddE+dd
;                       (six significant digits, rounded; 0.00000E+00)
;     writeln           a line break (LF)
;     writeintw, writelongw, writecharw, writestrw, writerealw
;                       the same with a field width in d1.w: blanks
;                       first, up to d1.w characters in all (the text is
;                       never cut)
;     writefixed d0.l d1.w d2.w  a real in fixed point with d2.w decimals
;                       (0 to 9; 0 writes no point), rounded, in a field
;                       of d1.w; a magnitude of 2^32 or more after
;                       scaling is written as writereal writes it
;     readline   a0 d0.w  reads one line of standard input into the
;                       string at a0: at most d0.w characters (a negative
;                       count reads none), then the terminating zero, so
;                       the string needs d0.w + 1 bytes.  The rest of a
;                       longer line is dropped; the line break (LF, and a
;                       CR before it) is not stored.  At the end of the
;                       input the string is empty.
;
;  System calls (m68k Linux): trap #0, number in d0, arguments in d1..d3,
;  result in d0.  At _start, (a7) is the argument count.
; ===========================================================================

        xdef    _start
        xdef    hostio__writeint
        xdef    hostio__writelong
        xdef    hostio__writechar
        xdef    hostio__writestr
        xdef    hostio__writereal
        xdef    hostio__writeln
        xdef    hostio__writeintw
        xdef    hostio__writelongw
        xdef    hostio__writecharw
        xdef    hostio__writestrw
        xdef    hostio__writerealw
        xdef    hostio__writefixed
        xdef    hostio__readline
        xref    _main
        xref    _comment
        xref    __pascal_function_result
        xref    deridu__exit_code
        xref    ffp68343__ffpmul2
        xref    ffp68343__ffpdiv
        xref    ffp68343__ffpcmp

SYS_EXIT        equ     1
SYS_READ        equ     3
SYS_WRITE       equ     4

ST_UNBALANCED   equ     251
ST_WRITE_FAILED equ     252
ST_NO_END       equ     255
ST_MAX_CODE     equ     250

; Fast floating point words of the powers of ten that writereal scales by
; (exact: their mantissas fit in 24 bits).
FFP_1E1         equ     $A0000044
FFP_1E2         equ     $C8000047
FFP_1E4         equ     $9C40004E
FFP_1E5         equ     $C3500051
FFP_1E8         equ     $BEBC205B

_start:
        cmp.l   #2,(a7)
        scc     st_report               ; carry clear: two or more
        move.l  a7,st_stack
        jsr     _main
        tst.b   st_report
        bne.s   st_report_end
        move.l  deridu__exit_code,d1
        cmp.l   #-1,d1
        beq.s   st_no_end
        cmp.l   st_stack,a7
        bne.s   st_unbalanced
        cmp.l   #ST_MAX_CODE,d1
        bls.s   st_exit
        move.l  #ST_MAX_CODE,d1
        bra.s   st_exit
st_no_end:
        move.l  #ST_NO_END,d1
        bra.s   st_exit
st_unbalanced:
        move.l  #ST_UNBALANCED,d1
; st_exit: d1 exit status.
st_exit:
        moveq   #SYS_EXIT,d0
        trap    #0

st_report_end:
        lea     st_header,a0
        move.l  #'KVX1',(a0)
        move.l  deridu__exit_code,4(a0)
        clr.l   8(a0)
        cmp.l   st_stack,a7
        bne.s   st_report_unbalanced
        move.l  #1,8(a0)
st_report_unbalanced:
        move.l  #_main,d0
        move.l  d0,12(a0)
        move.l  #__pascal_function_result+4,d1
        sub.l   d0,d1
        move.l  d1,16(a0)
        moveq   #20,d3
        bsr.s   st_write
        move.l  #_main,a0
        move.l  st_header+16,d3
        bsr.s   st_write
        moveq   #0,d1
        bra.s   st_exit

; st_write: a0 buffer, d3 length; writes all of it to standard output.
; Changes d0-d3/a0.
st_write:
        tst.l   d3
        ble.s   sw_done
        move.l  a0,d2
        moveq   #1,d1
        moveq   #SYS_WRITE,d0
        trap    #0
        tst.l   d0
        ble.s   sw_failed
        add.l   d0,a0
        sub.l   d0,d3
        bra.s   st_write
sw_done:
        rts
sw_failed:
        move.l  #ST_WRITE_FAILED,d1
        bra.s   st_exit

; ---- hostio -----------------------------------------------------------

; st_field: a0 buffer, d3 length; writes blanks up to the field width in
; st_width first, then the text, and clears the width (the next write has
; none unless it sets one).  Changes d0-d3/a0.
st_field:
        move.w  st_width,d2
        clr.w   st_width
        ext.l   d2
        sub.l   d3,d2
        ble     st_write
sf_blank:
        movem.l d2-d3/a0,-(a7)
        lea     st_blank,a0
        moveq   #1,d3
        bsr     st_write
        movem.l (a7)+,d2-d3/a0
        subq.l  #1,d2
        bgt.s   sf_blank
        bra     st_write

; The writers with a field width: the width kept for st_field.
hostio__writeintw:
        move.w  d1,st_width
        bra     hostio__writeint
hostio__writelongw:
        move.w  d1,st_width
        bra     hostio__writelong
hostio__writecharw:
        move.w  d1,st_width
        bra     hostio__writechar
hostio__writestrw:
        move.w  d1,st_width
        bra     hostio__writestr
hostio__writerealw:
        move.w  d1,st_width
        bra     hostio__writereal

hostio__writeint:
        movem.l d0-d7/a0-a6,-(a7)
        ext.l   d0
        bsr.s   hi_long
        movem.l (a7)+,d0-d7/a0-a6
        rts

hostio__writelong:
        movem.l d0-d7/a0-a6,-(a7)
        bsr.s   hi_long
        movem.l (a7)+,d0-d7/a0-a6
        rts

; hi_long: writes d0.l in decimal.  Digits are made from the magnitude as
; an unsigned long, so -2147483648 needs no special case.  Changes d0-d4/a0.
hi_long:
        lea     st_buf+16,a0
        move.l  d0,d4
        bpl.s   hl_digits
        neg.l   d0
hl_digits:
        move.l  d0,d1
        bsr.s   hi_digits
        tst.l   d4
        bpl.s   hl_write
        move.b  #'-',-(a0)
hl_write:
        lea     st_buf+16,a1
        move.l  a1,d3
        sub.l   a0,d3
        bra     st_field

; hi_digits: d1.l unsigned; writes its decimal digits backwards below a0
; (a0 ends on the first digit).  Changes d1-d2/a0.
hi_digits:
        bsr.s   hi_digit
        tst.l   d1
        bne.s   hi_digits
        rts

; hi_digit: one digit of d1.l: d1 := d1 / 10 (unsigned), the remainder
; written below a0 as a character.  divu divides 32 by 16 bits with a
; 16-bit quotient, so it takes two steps: the high word, then the
; remainder with the low word.  Changes d1-d2/a0; the flags are the
; caller's to set.
hi_digit:
        moveq   #0,d2
        swap    d1
        move.w  d1,d2
        divu    #10,d2
        move.w  d2,d1
        swap    d1
        move.w  d1,d2
        divu    #10,d2
        move.w  d2,d1
        swap    d2
        add.b   #'0',d2
        move.b  d2,-(a0)
        rts

hostio__writechar:
        movem.l d0-d7/a0-a6,-(a7)
        lea     st_buf,a0
        move.b  d0,(a0)
        moveq   #1,d3
        bsr     st_field
        movem.l (a7)+,d0-d7/a0-a6
        rts

hostio__writestr:
        movem.l d0-d7/a0-a6,-(a7)
        move.l  a0,a1
        moveq   #0,d3
ws_count:
        tst.b   (a1)+
        beq.s   ws_write
        addq.l  #1,d3
        bra.s   ws_count
ws_write:
        bsr     st_field
        movem.l (a7)+,d0-d7/a0-a6
        rts

hostio__writeln:
        movem.l d0-d7/a0-a6,-(a7)
        lea     st_buf,a0
        move.b  #10,(a0)
        moveq   #1,d3
        bsr     st_write
        movem.l (a7)+,d0-d7/a0-a6
        rts

; writereal: the magnitude x is scaled into [1, 10) by exact powers of ten
; (largest first, so few roundings), counting the decimal exponent in d5;
; then round(x * 1e5) gives the six digits.  A rounding that carries to
; 1000000 (9.999996 gives 10.0000) becomes 100000 with the exponent one up.
hostio__writereal:
        movem.l d0-d7/a0-a6,-(a7)
        lea     st_buf,a2
        move.l  d0,d7
        bmi.s   wr_nonzero              ; bit 31: a normalised mantissa
        move.l  #'0.00',(a2)+
        move.l  #'000E',(a2)+
        move.w  #'+0',(a2)+
        move.b  #'0',(a2)+
        bra     wr_write
wr_nonzero:
        btst    #7,d7
        beq.s   wr_positive
        move.b  #'-',(a2)+
        bclr    #7,d7
wr_positive:
        moveq   #0,d5
        lea     wr_powers,a3
; down: while x >= 10^p: x := x / 10^p, for p = 8, 4, 2, 1
wr_down:
        move.l  (a3),d6
        jsr     ffp68343__ffpcmp
        blt.s   wr_down_next
        jsr     ffp68343__ffpdiv
        add.w   4(a3),d5
        bra.s   wr_down
wr_down_next:
        addq.l  #6,a3
        tst.l   (a3)
        bne.s   wr_down
; up: while x * 10^p < 10: x := x * 10^p, for p = 8, 4, 2, 1
        lea     wr_powers,a3
wr_up:
        move.l  d7,d4
        move.l  (a3),d6
        jsr     ffp68343__ffpmul2
        move.l  #FFP_1E1,d6
        jsr     ffp68343__ffpcmp
        bge.s   wr_up_next
        sub.w   4(a3),d5
        bra.s   wr_up
wr_up_next:
        move.l  d4,d7
        addq.l  #6,a3
        tst.l   (a3)
        bne.s   wr_up
; y := x * 1e5 lies in [1e5, 1e6) up to rounding: y = m / 2^24 * 2^(e-64)
; with the 24-bit mantissa m and exponent byte e, so round(y) is m shifted
; right by 88 - e with the half added first.
        move.l  #FFP_1E5,d6
        jsr     ffp68343__ffpmul2
        move.l  d7,d1
        lsr.l   #8,d1
        moveq   #$7f,d2
        and.l   d7,d2
        moveq   #88,d3
        sub.l   d2,d3
        ble.s   wr_rounded              ; not reached: y < 2^24
        moveq   #1,d2
        lsl.l   d3,d2
        lsr.l   #1,d2
        add.l   d2,d1
        lsr.l   d3,d1
wr_rounded:
        cmp.l   #1000000,d1
        blo.s   wr_not_carried
        move.l  #100000,d1
        addq.w  #1,d5
wr_not_carried:
        cmp.l   #100000,d1
        bhs.s   wr_digits
        move.l  d1,d2                   ; not reached: x >= 1
        lsl.l   #3,d1
        add.l   d2,d1
        add.l   d2,d1
        subq.w  #1,d5
wr_digits:
        lea     st_buf+32,a0            ; the six digits, made backwards
        bsr     hi_digits
        move.b  (a0)+,(a2)+
        move.b  #'.',(a2)+
        moveq   #4,d0
wr_fraction:
        move.b  (a0)+,(a2)+
        dbra    d0,wr_fraction
        move.b  #'E',(a2)+
        move.b  #'+',(a2)
        tst.w   d5
        bpl.s   wr_exponent
        move.b  #'-',(a2)
        neg.w   d5
wr_exponent:
        addq.l  #1,a2
        ext.l   d5
        divu    #10,d5
        add.b   #'0',d5
        move.b  d5,(a2)+
        swap    d5
        add.b   #'0',d5
        move.b  d5,(a2)+
wr_write:
        lea     st_buf,a0
        move.l  a2,d3
        sub.l   a0,d3
        bsr     st_field
        movem.l (a7)+,d0-d7/a0-a6
        rts

; The powers of writereal: a fast floating point word and the exponent
; (word), ended by a zero long.
wr_powers:
        dc.l    FFP_1E8
        dc.w    8
        dc.l    FFP_1E4
        dc.w    4
        dc.l    FFP_1E2
        dc.w    2
        dc.l    FFP_1E1
        dc.w    1
        dc.l    0

; writefixed: |x| * 10^decimals rounded to an unsigned long n (the
; mantissa shifted as in writereal), whose digits are written with the
; point before the last `decimals` of them and at least one digit before
; it; a minus sign when x < 0 and n is not zero.
hostio__writefixed:
        movem.l d0-d7/a0-a6,-(a7)
        move.w  d1,st_width
        moveq   #0,d4                   ; 1: negative
        moveq   #0,d1                   ; n: 0 for a zero word
        move.w  d2,d5
        bpl.s   wf_low
        moveq   #0,d5
wf_low:
        cmp.w   #9,d5
        bls.s   wf_clamped
        moveq   #9,d5
wf_clamped:
        move.l  d0,d7
        bpl.s   wf_text                 ; bit 31 clear: zero
        btst    #7,d7
        beq.s   wf_positive
        moveq   #1,d4
        bclr    #7,d7
wf_positive:
        move.w  d5,d3
        bra.s   wf_scale_next
wf_scale:
        move.l  #FFP_1E1,d6
        jsr     ffp68343__ffpmul2
wf_scale_next:
        dbra    d3,wf_scale
        move.l  d7,d1
        lsr.l   #8,d1
        moveq   #$7f,d2
        and.l   d7,d2
        moveq   #88,d3
        sub.l   d2,d3
        bgt.s   wf_round
        neg.l   d3                      ; n = m * 2^(e-88)
        cmp.l   #8,d3
        bhi     wf_too_large
        lsl.l   d3,d1
        bra.s   wf_text
wf_round:
        cmp.l   #32,d3
        bls.s   wf_shift
        moveq   #32,d3                  ; lsl and lsr count modulo 64
wf_shift:
        moveq   #1,d2
        lsl.l   d3,d2
        lsr.l   #1,d2
        add.l   d2,d1
        bcs.s   wf_too_large            ; not reached: m < 2^24
        lsr.l   d3,d1
wf_text:
        lea     st_buf+40,a0
        moveq   #0,d3                   ; digits made
wf_digit:
        tst.w   d5
        beq.s   wf_no_point
        cmp.w   d5,d3
        bne.s   wf_no_point
        move.b  #'.',-(a0)
wf_no_point:
        bsr     hi_digit
        addq.w  #1,d3
        tst.l   d1
        bne.s   wf_digit
        cmp.w   d5,d3
        bls.s   wf_digit                ; at least decimals + 1 digits
        tst.w   d4
        beq.s   wf_write
        lea     st_buf+40,a1            ; all digits zero: no sign
wf_zero:
        cmp.l   a0,a1
        beq.s   wf_write
        move.b  -(a1),d2
        cmp.b   #'0',d2
        beq.s   wf_zero
        cmp.b   #'.',d2
        beq.s   wf_zero
        move.b  #'-',-(a0)
wf_write:
        lea     st_buf+40,a1
        move.l  a1,d3
        sub.l   a0,d3
        bsr     st_field
        movem.l (a7)+,d0-d7/a0-a6
        rts
wf_too_large:
        movem.l (a7)+,d0-d7/a0-a6
        bra     hostio__writereal

; readline: one byte per read call, so that nothing after the line is
; taken from standard input (another reader may follow).  d4 counts the
; room left, a1 walks the string.
hostio__readline:
        movem.l d0-d7/a0-a6,-(a7)
        move.l  a0,a1
        move.w  d0,d4
        ext.l   d4
        bpl.s   rl_next
        moveq   #0,d4
rl_next:
        moveq   #SYS_READ,d0
        moveq   #0,d1
        move.l  #st_buf,d2
        moveq   #1,d3
        trap    #0
        tst.l   d0
        ble.s   rl_done                 ; end of input (or a read error)
        move.b  st_buf,d0
        cmp.b   #10,d0
        beq.s   rl_done
        tst.l   d4
        beq.s   rl_next                 ; full: the rest of the line is dropped
        move.b  d0,(a1)+
        subq.l  #1,d4
        bra.s   rl_next
rl_done:
        clr.b   (a1)
        cmp.l   a0,a1
        beq.s   rl_return
        cmp.b   #13,-1(a1)              ; a CR before the LF is no character
        bne.s   rl_return
        clr.b   -(a1)
rl_return:
        movem.l (a7)+,d0-d7/a0-a6
        rts

st_blank        dc.b    ' '
        even

        section .bss
st_stack        ds.l    1
st_header       ds.l    5
st_buf          ds.l    10
st_width        ds.w    1
st_report       ds.b    1
        END
