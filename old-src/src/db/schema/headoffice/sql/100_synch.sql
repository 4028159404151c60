-- The synchronisation records: one row per station and exchange module, the
-- outcome of the module's last run.
create table if not exists synch (
  stacjaid integer not null,
  dllid integer not null,
  datawyk timestamp,
  info varchar(2000),
  status integer,
  constraint pk_synch primary key (stacjaid, dllid)
);
