-- The fiscal daily reports: the printer's VAT totalizers, stored before the
-- daily report clears them. FiscDevNr is the workstation's fiscal printer
-- number; the amounts are in złoty with two decimals, VatPerc in per cent.
create sequence if not exists seq_fiscrep;
create table if not exists fiscrep (
  fiscrepid integer primary key,
  data timestamp,
  fiscdevnr varchar(30)
);
create or replace trigger trig_fiscrep_bins before insert on fiscrep
  for each row execute function vask_fill_key('seq_fiscrep', 'fiscrepid');

create sequence if not exists seq_fiscreppos;
create table if not exists fiscreppos (
  fiscrepposid integer primary key,
  fiscrepid integer not null,
  vatsymbol integer,
  vatperc numeric(7, 2),
  value numeric(15, 2),
  vatval numeric(15, 2)
);
create index if not exists ix_fiscreppos_fiscrepid on fiscreppos (fiscrepid);
create or replace trigger trig_fiscreppos_bins before insert on fiscreppos
  for each row execute function vask_fill_key('seq_fiscreppos', 'fiscrepposid');
