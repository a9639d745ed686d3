; The library regs, written in assembly: its routines take their arguments
; in registers, as the library definition regs binds them, and return
; their result in d0.
regs::sum3:
  add.w d1,d0
  add.w d2,d0
  rts
regs::diff:
  sub.w d0,d1
  move.w d1,d0
  rts
