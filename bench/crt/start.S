| Start-up of the C side of the benchmark: the C programs are linked with
| -nostdlib -static, so nothing runs before _start.  It calls bench_main
| and exits through the Linux exit system call; with an argument (the
| check run) it first writes bench_main's result in decimal to standard
| output (bench_report in report.c).  The counted run has no argument:
| there it costs a handful of instructions around bench_main.
        .section .note.GNU-stack,"",@progbits
        .text
        .globl  _start
_start:
        jsr     bench_main
        cmp.l   #1,(%sp)                | argc
        ble.s   1f
        move.l  %d0,-(%sp)
        jsr     bench_report
        addq.l  #4,%sp
1:      moveq   #1,%d0                  | __NR_exit
        moveq   #0,%d1                  | status 0
        trap    #0
