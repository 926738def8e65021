select x, length(s), upper(s), substr(s, 1, 2) from t union all select n, length(x), lower(x), '東京' from u
