asm catch const friend inline operator private public template
throw try virtual volatile class new delete void this
entry protected signed bool namespace
a = b; // if /* c */ d
y //* z */ if
// don't
int x;
'
int z;
