-- The fuel sales waiting to be handed to the outside fuelling register, one
-- file each; a row goes when its file is written.
create sequence if not exists seq_skidqueue;
create table if not exists skidqueue (
  skidqueueid integer primary key,
  poztowid integer,
  ilosc numeric(14,4),
  cena numeric(14,4),
  data timestamp,
  autoid integer,
  licznik numeric(14,4)
);
create or replace trigger trig_skidqueue_bins before insert on skidqueue
  for each row execute function vask_fill_key('seq_skidqueue', 'skidqueueid');
create index if not exists idx_skidqueue_data on skidqueue (data);
