-- The emissions of the dBase export: a number and the period it covered.
create sequence if not exists seq_emisje;
create table if not exists emisje (
  emisje_id integer primary key,
  nr_emisji varchar(6),
  data_od timestamp,
  data_do timestamp
);
create or replace trigger trig_emisje_bins before insert on emisje
  for each row execute function vask_fill_key('seq_emisje', 'emisje_id');
create index if not exists idx_emisje_nr on emisje (nr_emisji);
