Select A.* From SCOTT.EMP From SCOTT.EMP A Where *=1
And    Upper(A.X) like 'SM%'
And  A Where *=1
And    Upper(A.X) like 'SM%'
And    A.F between 1Select A.* 000F