{ args: ../work/prog }
{ A name without an extension in its last component gets ".PAS", even
  when a directory on the way has a dot in it. }
