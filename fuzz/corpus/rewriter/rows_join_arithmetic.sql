select t.s, u.x, t.x + u.n, -t.x from t, u where t.x = u.n and (t.s like 'Å%' or t.s is null) order by 1
