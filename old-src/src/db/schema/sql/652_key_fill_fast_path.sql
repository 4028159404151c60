-- The key trigger of every busy table, read by column where the key is "id":
-- the row itself instead of its whole JSON copy, a few microseconds a row
-- instead of some tens on the wide position tables. Other key columns keep
-- the generic road. Same rule as before: 0 or NULL takes the sequence's next.
create or replace function vask_fill_key() returns trigger
language plpgsql as $$
declare
  keycol text := coalesce(tg_argv[1], 'id');
  cur bigint;
begin
  if keycol = 'id' then
    if coalesce(new.id::text, '0')::bigint = 0 then
      new.id := nextval(tg_argv[0]::regclass);
    end if;
    return new;
  end if;
  cur := (to_jsonb(new) ->> keycol)::bigint;
  if coalesce(cur, 0) = 0 then
    new := jsonb_populate_record(new, jsonb_build_object(keycol, nextval(tg_argv[0]::regclass)));
  end if;
  return new;
end $$;
