-- The position functions of the sales-document save (648) read and write a
-- few rows of the goods, lots and lines by key. On a small goods table the
-- planner would read the goods by scanning the table, once per save: the
-- functions plan their statements without sequential scans. Run again, the
-- file sets the same.
do $$
declare
  args constant text := '(integer, timestamp without time zone, integer, integer, character varying, integer, '
    'integer, integer, timestamp without time zone, integer, boolean, boolean, integer[], integer[], numeric[], '
    'integer[], integer[], integer[], integer[], integer[], integer[], integer[], character varying[], '
    'character varying[], integer[], numeric[], numeric[], integer[], integer[], integer[], numeric[], integer[], '
    'numeric[])';
  f text;
begin
  foreach f in array array['vask_dokrozch_pozycje', 'vask_dokrozch_pozycje_cpn'] loop
    if to_regprocedure(f || args) is not null then
      execute format('alter function %s%s set enable_seqscan = off', f, args);
    end if;
  end loop;
end
$$;
