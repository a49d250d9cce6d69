53	610
NULL
SubFire
104	53	1797570291
0	0
0
***
0	0	0
***
-1
0
***
104	53	1
SubFire.include
0
***
104	53	4
SubFire.variables
0
***
104	53	5
SubFire.inline
0
***
104	53	2
SubFire.init
0
***
104	53	3
SubFire.source
16777215
***
1	1
-30	30	60	40	1	0	0
0	0
0	100000000.000000	0	30
***
2
16	2	0	1
Fire
***
HLAinteractionRoot
String
0
***
16	88	10
Fire.register
0
***
16	88	11
Fire.discover
0
***
16	88	12
Fire.code
0
***
16	88	13
Fire.remove
0
***
16	88	14
Fire.publish
0
***
16	88	15
Fire.variables
1	0	0
17	3	0	1
Ammo
***
Fire
HLAfloat32BE
0
***
17	88	10
Ammo.register
0
***
17	88	11
Ammo.discover
0
***
17	88	12
Ammo.code
0
***
17	88	13
Ammo.remove
0
***
17	88	14
Ammo.publish
0
***
17	88	15
Ammo.variables
1	0	0
Fire
1
Fire
2
Fire
***
***
0	0	0	0
Ammo
***
***
0	0	0	0
0
