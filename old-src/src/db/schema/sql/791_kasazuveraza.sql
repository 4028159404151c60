-- The cash register of the cash-accepting fuel kiosk, shared with the kiosk's
-- own program: coins and notes in hundredths of the currency unit, the kiosk's
-- user, the cash-payment document and the cash transaction of a movement.
create sequence if not exists seq_kasazuveraza;
create table if not exists kasazuveraza (
  kasazuverazaid integer primary key,
  kwotabilon integer default 0,
  kwotabanknot integer default 0,
  uzytkownikid integer default 0,
  nagldokkw integer default 0,
  transgot integer default 0,
  memo varchar(255),
  data timestamp
);
create or replace trigger trig_kasazuveraza_bins before insert on kasazuveraza
  for each row execute function vask_fill_key_guarded('seq_kasazuveraza', 'kasazuverazaid');
create index if not exists idx_kasazuveraza_data on kasazuveraza (data);
