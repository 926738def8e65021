 select Cost,Cardinality NumRows,Bytes, Decode(id,0,'',
 lpad(' ',2*(level-1))||level||'.'||position)||' '||
 operation||' '||options||' '||object_name||' '||
 object_type||' '||
 decode(id,0,'Cost = '||position) Query_plan,
 Level,Position,Operation,Object_Type,Object_Name
 from krv_plan_table
 connect by prior id = parent_id
 and upper(statement_id) = upper(:id)
 start with id = 0 and upper(statement_id) = upper(:id)