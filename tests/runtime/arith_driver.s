; ===========================================================================
;  Arithmetic driver: runs deridu's long arithmetic and the ffp68343
;  routines on operands read from standard input (Linux user mode, qemu)
; ===========================================================================
;
;  Input: records of 12 bytes (big-endian longs): operation, left, right.
;  Bits 7..0 of the operation word select the routine; bit 8 is the X flag
;  the routine is called with (the other condition codes are what the last
;  instruction before the call leaves).
;  Output: one record of 16 bytes per input record:
;     +0  result: __pascal_function_result for the deridu routines, d7 for
;         the ffp68343 routines
;     +4  0, or the exception code when the routine raised one
;     +8  condition codes after the call: bit 4 X, bit 3 N, bit 2 Z, bit 1 V,
;         bit 0 C
;     +12 0 when the routine kept every register it must keep (and a6 as
;         the arguments left it), else a bit per fault: 1 data or address
;         register, 2 a6, 4 d6
;  Operations: 1 pascal_mod, 2 pascal_div, 3 pascal_divu, 4 pascal_modu,
;  5 pascal_mul, 6 pascal_mulu, 10 ffpadd, 11 ffpsub, 12 ffpmul2,
;  13 ffpdiv, 14 ffpcmp, 15 ffpifp, 16 ffptrunc, 17 ffpround (the
;  conversions take d7 alone; d6 holds the right operand all the same and
;  must be kept).
;  Every call runs inside EnableTry/DisableTry, so an exception lands in
;  the handler here and the run goes on with the next record.
; ===========================================================================

        xdef    _start

SYS_EXIT        equ     1
SYS_READ        equ     3
SYS_WRITE       equ     4
MAX_RECORDS     equ     8192

_start:
        move.w  #1000,d0
        lea     dr_end(PC),a5
        lea     dr_result,a4
        jsr     deridu__register_pascal_program
        move.l  a7,-(a6)
        move.l  a6,dr_a6
        ; read standard input to its end
        lea     dr_in,a0
        move.l  #MAX_RECORDS*12,d3
dr_read:
        move.l  a0,d2
        moveq   #0,d1
        moveq   #SYS_READ,d0
        trap    #0
        tst.l   d0
        bmi     dr_fail
        beq.s   dr_read_done
        add.l   d0,a0
        sub.l   d0,d3
        bgt.s   dr_read
dr_read_done:
        move.l  a0,dr_in_end
        move.l  #dr_in,dr_in_pos
        move.l  #dr_out,dr_out_pos
dr_next:
        move.l  dr_in_pos,a0
        cmp.l   dr_in_end,a0
        bcc     dr_write
        move.l  dr_out_pos,a1
        clr.l   4(a1)
        clr.l   12(a1)
        lea     dr_caught(PC),a3
        jsr     deridu__EnableTry
        move.l  dr_in_pos,a0
        move.l  (a0),d0
        moveq   #0,d1
        btst    #8,d0
        beq.s   dr_x_set
        moveq   #$10,d1                 ; X
dr_x_set:
        move.w  d1,dr_ccr
        and.l   #$ff,d0
        cmp.l   #10,d0
        bcc     dr_ffp
        ; deridu: right operand pushed first, then the left one
        move.l  8(a0),-(a6)
        move.l  4(a0),-(a6)
        lsl.l   #2,d0
        lea     dr_table,a1
        move.l  0(a1,d0.l),dr_call
        movem.l dr_pattern,d0-d7/a0-a5
        move.w  dr_ccr,ccr
        move.l  dr_call,-(a7)           ; move and jsr leave X alone
        jsr     dr_indirect
        addq.l  #4,a7                   ; addq to an address register too
        seq     dr_z
        smi     dr_n
        svs     dr_v
        scs     dr_c
        clr.w   dr_x                    ; clr leaves X alone
        roxl.w  dr_x                    ; dr_x := X
        movem.l d0-d7/a0-a5,dr_after
        move.l  dr_out_pos,a1
        move.l  dr_result,(a1)
        cmp.l   dr_a6,a6
        beq.s   dr_a6_ok
        or.l    #2,12(a1)
dr_a6_ok:
        lea     dr_pattern,a0
        lea     dr_after,a2
        moveq   #13,d1
        bra     dr_compare
dr_ffp:
        lsl.l   #2,d0
        lea     dr_table,a1
        move.l  0(a1,d0.l),dr_call
        movem.l dr_pattern,d0-d7/a0-a5
        move.l  dr_in_pos,a6            ; a6 is kept as well
        move.l  4(a6),d7
        move.l  8(a6),d6
        move.l  dr_a6,a6
        move.w  dr_ccr,ccr
        move.l  dr_call,-(a7)           ; move and jsr leave X alone
        jsr     dr_indirect
        addq.l  #4,a7                   ; addq to an address register too
        seq     dr_z
        smi     dr_n
        svs     dr_v
        scs     dr_c
        clr.w   dr_x                    ; clr leaves X alone
        roxl.w  dr_x                    ; dr_x := X
        movem.l d0-d7/a0-a5,dr_after
        move.l  dr_out_pos,a1
        move.l  d7,(a1)
        cmp.l   dr_a6,a6
        beq.s   dr_a6_ok2
        or.l    #2,12(a1)
dr_a6_ok2:
        move.l  dr_in_pos,a0
        cmp.l   8(a0),d6
        beq.s   dr_d6_ok
        or.l    #4,12(a1)
dr_d6_ok:
        lea     dr_pattern,a0
        lea     dr_after,a2
        moveq   #5,d1                   ; d0..d5
dr_cmp_d:
        cmpm.l  (a0)+,(a2)+
        bne.s   dr_reg_bad
        dbra    d1,dr_cmp_d
        addq.l  #8,a0                   ; skip d6, d7
        addq.l  #8,a2
        moveq   #5,d1                   ; a0..a5
dr_compare:
        cmpm.l  (a0)+,(a2)+
        bne.s   dr_reg_bad
        dbra    d1,dr_compare
        bra.s   dr_record_done
dr_reg_bad:
        or.l    #1,12(a1)
dr_record_done:
        moveq   #0,d0
        tst.w   dr_x
        beq.s   dr_f0
        moveq   #16,d0
dr_f0:
        tst.b   dr_n
        beq.s   dr_f1
        addq.l  #8,d0
dr_f1:
        tst.b   dr_z
        beq.s   dr_f2
        addq.l  #4,d0
dr_f2:
        tst.b   dr_v
        beq.s   dr_f3
        addq.l  #2,d0
dr_f3:
        tst.b   dr_c
        beq.s   dr_f4
        addq.l  #1,d0
dr_f4:
        move.l  d0,8(a1)
        jsr     deridu__DisableTry
dr_advance:
        add.l   #12,dr_in_pos
        add.l   #16,dr_out_pos
        bra     dr_next

; The handler: registers and stacks are as at EnableTry.
dr_caught:
        jsr     deridu__DisableTry
        move.l  dr_out_pos,a1
        move.l  deridu__last_exception,4(a1)
        move.l  dr_a6,a6
        bra.s   dr_advance

; dr_indirect: jumps to the routine whose address lies above the return
; address, leaving every register as the caller set it.
dr_indirect:
        move.l  4(a7),-(a7)
        rts

dr_write:
        lea     dr_out,a0
        move.l  dr_out_pos,d3
        sub.l   a0,d3
dr_write_loop:
        tst.l   d3
        ble.s   dr_exit
        move.l  a0,d2
        moveq   #1,d1
        moveq   #SYS_WRITE,d0
        trap    #0
        tst.l   d0
        ble.s   dr_fail
        add.l   d0,a0
        sub.l   d0,d3
        bra.s   dr_write_loop
dr_exit:
        moveq   #0,d1
        moveq   #SYS_EXIT,d0
        trap    #0
dr_fail:
        moveq   #2,d1
        moveq   #SYS_EXIT,d0
        trap    #0
dr_end:
        jsr     deridu__handle_exceptions
        moveq   #3,d1                   ; an exception escaped every try
        moveq   #SYS_EXIT,d0
        trap    #0

        section .data
dr_table:
        dc.l    0
        dc.l    deridu__pascal_mod
        dc.l    deridu__pascal_div
        dc.l    deridu__pascal_divu
        dc.l    deridu__pascal_modu
        dc.l    deridu__pascal_mul
        dc.l    deridu__pascal_mulu
        dc.l    0,0,0
        dc.l    ffp68343__ffpadd
        dc.l    ffp68343__ffpsub
        dc.l    ffp68343__ffpmul2
        dc.l    ffp68343__ffpdiv
        dc.l    ffp68343__ffpcmp
        dc.l    ffp68343__ffpifp
        dc.l    ffp68343__ffptrunc
        dc.l    ffp68343__ffpround
dr_pattern:
        dc.l    $d0000d00,$d1111d11,$d2222d22,$d3333d33
        dc.l    $d4444d44,$d5555d55,$d6666d66,$d7777d77
        dc.l    $a0000a00,$a1111a11,$a2222a22,$a3333a33
        dc.l    $a4444a44,$a5555a55

        section .bss
dr_result       ds.l    1
dr_a6           ds.l    1
dr_call         ds.l    1
dr_in_pos       ds.l    1
dr_in_end       ds.l    1
dr_out_pos      ds.l    1
dr_after        ds.l    14
dr_ccr          ds.w    1
dr_x            ds.w    1
dr_n            ds.b    1
dr_z            ds.b    1
dr_v            ds.b    1
dr_c            ds.b    1
dr_in           ds.b    MAX_RECORDS*12
dr_out          ds.b    MAX_RECORDS*16
        END
