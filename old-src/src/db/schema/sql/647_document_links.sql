-- Links of an invoice to what it was made from: secondary record (id_typ,
-- id_rec) made from the primary one (id_typdotyczy, id_recdotyczy). Table
-- codes: 9 a sales-document position, 18 a sales-document header, 103 a till
-- transaction (id_recdotyczy then holds its number). No unique key: an
-- invoice for receipts may name one receipt twice.
create sequence if not exists seq_refdok;
create table if not exists refdok (
  id_refdok integer primary key,
  id_rec integer not null,
  id_typ integer not null,
  id_typdotyczy integer not null,
  id_recdotyczy integer not null
);
do $$ begin
  if not exists (select 1 from pg_trigger where tgname = 'trig_refdok_bins') then
    create or replace trigger trig_refdok_bins before insert on refdok
      for each row execute function vask_fill_key('seq_refdok', 'id_refdok');
  end if;
end $$;
create index if not exists idx_refdok_rec on refdok (id_typ, id_rec);
create index if not exists idx_refdok_recdotyczy on refdok (id_typdotyczy, id_recdotyczy);
