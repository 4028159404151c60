-- The steps that follow an approved daily report (its exports and backup),
-- written in the approval's transaction and then run one by one, each marked
-- done (1) or failed (2) in a commit of its own; 0 still waiting. A step may
-- run twice when the program ends between its work and its mark.
create sequence if not exists seq_zadaniapod5;
create table if not exists zadaniapod5 (
  id integer primary key default nextval('seq_zadaniapod5'),
  rapid integer not null,
  krok integer not null,
  stan integer not null default 0,
  argumenty text,
  blad varchar(1000),
  czaswykonania timestamp
);
create index if not exists idx_zadaniapod5_stan on zadaniapod5 (stan, id);
