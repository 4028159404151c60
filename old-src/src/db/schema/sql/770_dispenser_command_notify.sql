-- A new command wakes whoever listens on 'dispcommand_insert' (the dispenser
-- server, when it asks for it) instead of making it poll the queue.
create or replace function vask_dispcommand_notify() returns trigger
language plpgsql as $$
begin
  perform pg_notify('dispcommand_insert', '');
  return null;
end $$;

drop trigger if exists trig_dispcommand_notify on dispcommand;
create trigger trig_dispcommand_notify after insert on dispcommand
  for each statement execute function vask_dispcommand_notify();

