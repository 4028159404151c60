-- The persistent send queue that this program fills and outside senders take
-- from (e-mail requests of sales documents among them).
create table if not exists sendqueue (
  id integer, qtype integer, qkind integer, qseq integer, credate timestamp, info varchar(140),
  sendbuffer bytea, answerparam varchar(35), app varchar(50), komputer varchar(140),
  qcount integer default 0, qstat integer default 0,
  constraint pk_sendqueue primary key (id)
);
create sequence if not exists seq_sendqueue start with 1 increment by 1 no minvalue maxvalue 9223372036854775807 no cycle cache 20;
create or replace trigger trig_sendqueue before insert on sendqueue
  for each row execute function vask_fill_key('seq_sendqueue');
create index if not exists idx_sendqueue_type on sendqueue (qtype, qkind, credate, id);
