-- The daily report asks of each line and payment of a period whether an
-- earlier one of its transaction exists: with the key beside the transaction
-- in the index the answer, nearly always none, needs no table row. The wider
-- forms serve every look-up the narrow ones did. Safe to run again.
do $$
begin
  if exists (select 1 from pg_index i join pg_class c on c.oid = i.indexrelid
              where c.relname = 'idx_pozdokrozch_nagltr' and i.indnatts = 1) then
    drop index idx_pozdokrozch_nagltr;
  end if;
  if exists (select 1 from pg_index i join pg_class c on c.oid = i.indexrelid
              where c.relname = 'idx_fpldok_dokforma' and i.indnatts = 3) then
    drop index idx_fpldok_dokforma;
  end if;
end $$;
create index if not exists idx_pozdokrozch_nagltr on pozdokrozch (nagltrid, id);
create index if not exists idx_fpldok_dokforma on fpldok (dokid, tabledok, formaplid, id);
