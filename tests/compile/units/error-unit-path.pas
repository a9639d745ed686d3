unit '..\..\escaped';
interface
implementation
end.
