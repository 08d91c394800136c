* top
.INCLUDE 'models.sp'
.include
R1 a b 1k
