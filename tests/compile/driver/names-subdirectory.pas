{ args: ./src.v2/shapes }
{ The extension is what follows the last "." of the last component: the
  library src.v2/shapes.pas is named shapes, its assembly file lies beside
  it. }
