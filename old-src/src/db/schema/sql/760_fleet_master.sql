-- The fleet master data: the vehicles' invoicing groups, and the vehicle
-- columns widened to what the vehicle editor keeps.

create sequence if not exists seq_grupyfaktauto;
create table if not exists grupyfaktauto (
  grupyfaktautoid integer primary key,
  nazwa varchar(40),
  opis varchar(200),
  kontrahid integer
);
create or replace trigger trig_grupyfaktauto_bins before insert on grupyfaktauto
  for each row execute function vask_fill_key('seq_grupyfaktauto', 'grupyfaktautoid');

alter table auto alter column nrinw type varchar(40);
alter table auto alter column odbiorcadok type varchar(60);
alter table auto alter column kodkoszt type varchar(30);
alter table auto alter column rodzkoszt type varchar(30);
