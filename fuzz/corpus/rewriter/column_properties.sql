select c.*, m.comments
from all_tab_columns c, all_col_comments m
where c.owner = :object_owner
and c.column_name = :object_name
and c.table_name = :table_name
and m.owner (+) = :object_owner
and m.table_name (+) = :table_name
and m.column_name (+) = :object_name
and :object_type is not null