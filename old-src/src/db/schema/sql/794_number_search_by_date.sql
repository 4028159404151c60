-- The search box's number prefix: the index on the number also holds the
-- date and key, so the documents of a prefix that come before a given one in
-- the browse order (newest first) are found in the index, not by reading
-- every document of the prefix. Replaces the number-only form; safe to run
-- again.
do $$
begin
  if exists (select 1 from pg_index i join pg_class c on c.oid = i.indexrelid
              where c.relname = 'idx_nagldokrozch_nrdokupper' and i.indnatts = 1) then
    drop index idx_nagldokrozch_nrdokupper;
  end if;
end $$;
create index if not exists idx_nagldokrozch_nrdokupper
  on nagldokrozch (upper(nrdok::text) text_pattern_ops, data, id);
