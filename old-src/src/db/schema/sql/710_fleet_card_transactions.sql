-- The transactions of the fleet-card terminal: the card's number in its four
-- parts, the receipt (transaction number) it paid, whether it finished, and
-- the terminal's message ("RECZNIE..." for a transaction keyed by hand).
create sequence if not exists seq_tank_nov9000itr;
create table if not exists tank_nov9000itr (
  id integer primary key,
  nr_paragonu integer,
  uta_issuer_nr varchar(10),
  uta_customer_nr varchar(10),
  uta_card_nr varchar(10),
  uta_luhn_check_digit varchar(2),
  zakonczone integer default 0,
  komunikat_inf varchar(255)
);
create index if not exists ix_tank_nov9000itr_nr_paragonu on tank_nov9000itr (nr_paragonu);
create or replace trigger trig_tank_nov9000itr_bins before insert on tank_nov9000itr
  for each row execute function vask_fill_key('seq_tank_nov9000itr');
