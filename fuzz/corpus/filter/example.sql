Select A.* From SCOTT.EMP A Where 1=1
And    Upper(A.X) like 'SM%'
And    A.F between 1000 And 2000
