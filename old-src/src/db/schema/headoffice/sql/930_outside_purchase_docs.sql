-- Documents of the network warehouse's own program registered at the head
-- office (SystemID 1: WF-MAG), with the station document each concerns.
create sequence if not exists seq_zewnnagldokprzych;
create table if not exists zewnnagldokprzych (
  zewnnagldokprzychid integer primary key,
  systemid integer not null,
  zewndokid integer not null,
  nrdok varchar(60),
  data timestamp,
  typdok integer default 0,
  razemsprzvat numeric(14,4) default 0,
  razemsprzbrutto numeric(14,4) default 0,
  kontrahentnazwa varchar(250),
  zewnkontrahentid integer default 0,
  dotyczytypdok varchar(8),
  dotyczynrdok varchar(48),
  stacjaid integer default 0
);
create or replace trigger trig_zewnnagldokprzych_bins before insert on zewnnagldokprzych
  for each row execute function vask_fill_key('seq_zewnnagldokprzych', 'zewnnagldokprzychid');
create unique index if not exists uq_zewnnagldokprzych_dok on zewnnagldokprzych (systemid, zewndokid);
