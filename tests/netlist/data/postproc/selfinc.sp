.include selfinc.sp
self line
