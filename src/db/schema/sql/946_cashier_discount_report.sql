-- The cashier discount report takes the sale transactions of a period by
-- their fiscal date and then the positions of each header.
create index if not exists idx_nagltr_datafisk on nagltr (datafisk);
create index if not exists idx_pozdokrozch_nagltr on pozdokrozch (nagltrid);
