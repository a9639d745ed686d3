; ===========================================================================
;  Start-up module of the execution tests: the Linux side of a test program
; ===========================================================================
;
;  Linked in front of a translated kv program and the run-time libraries.
;  It calls _main like a calculator shell would, then reports to the test
;  harness on standard output and exits with status 0:
;
;     +0   4  the text "KVX1"
;     +4   4  deridu__exit_code: 0 normal end, an exception code, or -1
;             when handle_exceptions never ran
;     +8   4  1 when the system stack pointer after _main equals the one
;             before it, else 0
;     +12  4  address of _comment (start of the dump)
;     +16  4  length of the dump
;     +20     the bytes from _comment to the end of __pascal_function_result
;
;  This is the only module of a test program that makes system calls
;  (m68k Linux: trap #0, number in d0, arguments in d1..d3).
; ===========================================================================

        xdef    _start
        xref    _main
        xref    _comment
        xref    __pascal_function_result
        xref    deridu__exit_code

SYS_EXIT        equ     1
SYS_WRITE       equ     4

_start:
        move.l  a7,st_stack
        jsr     _main
        lea     st_header,a0
        move.l  #'KVX1',(a0)
        move.l  deridu__exit_code,4(a0)
        clr.l   8(a0)
        cmp.l   st_stack,a7
        bne.s   st_unbalanced
        move.l  #1,8(a0)
st_unbalanced:
        move.l  #_comment,d0
        move.l  d0,12(a0)
        move.l  #__pascal_function_result+4,d1
        sub.l   d0,d1
        move.l  d1,16(a0)
        moveq   #20,d3
        bsr.s   st_write
        move.l  #_comment,a0
        move.l  st_header+16,d3
        bsr.s   st_write
        moveq   #0,d1
        moveq   #SYS_EXIT,d0
        trap    #0

; st_write: a0 buffer, d3 length; writes all of it to standard output.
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
        moveq   #9,d1
        moveq   #SYS_EXIT,d0
        trap    #0

        section .bss
st_stack        ds.l    1
st_header       ds.l    5
        END
