-- Links of the station's records to records of outside systems (the ERP and
-- others, told apart by idsourceobcy): one row per item sent, found by the
-- outside system, the outside kind and the outside record. status 0: the
-- header is there but its lines are not yet complete; 1: complete. imports
-- has the same layout.

create table if not exists import (
  idsourceobcy integer,
  idtypobcy integer,
  idrecobcy integer,
  idtypwlasny integer,
  idrecwlasny integer,
  status integer
);

create table if not exists imports (like import);
