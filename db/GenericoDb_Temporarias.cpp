// Table routines. Work tables of the temporary database, most of them one per workstation.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"

using namespace kvschema;

// temppagar: one planned instalment or payment of the document being paid, the "Pré-Distribuição" grid.
void TGenericoDb::CriaTmpPagarTmp(QObject*, TZConnection* Conexao) {
  // The name carries the workstation, so two machines can have this grid open at the same time
  // without seeing each other's rows. The same string must go to the drop and to the creation
  // below; with the plain name in one of them, the drop and the creation would work on different
  // tables.
  const QString Tabela = NomeTabelaMaquina("temppagar");
  // Dropping first is what makes the table empty: rows left by the last payment, and columns of an
  // earlier layout, go with it. Whatever the grid still holds is lost here, so the routine has to
  // run before the instalments are written, not between writing and reading them.
  ApagaTabelaTmp(Tabela);
  // None of these calls names a table. The definitions gather in a shared pending list that
  // CriaArquivoSql later turns into one table, so the definitions of two tables must not be
  // interleaved: a column defined in between would land in this one.
  DefineCampo("Recno", "int");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("DaTaVencimento", "date");
  // The size "16,4" means sixteen digits in all with four after the point, which leaves twelve
  // before it: the largest amount is 999,999,999,999.9999. The same pair is used for the planned
  // and the real value, so an amount moves between the three columns without losing decimals.
  DefineCampo("ValorOriginal", "double", "16,4");
  DefineCampo("ValorPrevisto", "double", "16,4");
  DefineCampo("DataPagamento", "date");
  DefineCampo("ValorReal", "double", "16,4");
  DefineCampo("FormaPagamento", "varchar", "30");
  DefineCampo("Documento", "varchar", "20");
  DefineCampo("ClienteConta", "varchar", "20");
  DefineCampo("NumeroDocumento", "varchar", "30");
  // A blob takes a history of free length, where a varchar would need a limit. The price is that
  // it can't be indexed or compared as simply as the short texts around it.
  DefineCampo("Historico", "blob");
  DefineCampo("Conciliado", "varchar", "3");
  DefineCampo("CustoSecundario", "varchar", "40");
  DefineCampo("CustoPrincipal", "varchar", "40");
  DefineCampo("TipoLancamento", "varchar", "15");
  DefineCampo("taxacartao", "double", "16,4");
  DefineCampo("nf", "varchar", "10");
  // Only here does the table come into being, in the temporary database chosen by "tmp", with the
  // columns gathered above. The next routine starts with its own definitions and clears nothing
  // first, so it counts on the pending list being used up by this call.
  CriaArquivoSql("tmp", Tabela);
}

// temprecpag: one payable or receivable row copied for a print.
void TGenericoDb::CriaTmpRecPag(QObject*, TZConnection* Conexao) {
  // A print copies its rows here, so sorting, ageing and correcting them leaves the accounts
  // themselves untouched. The name is bound to the workstation, which lets two users print
  // different selections at once.
  const QString Tabela = NomeTabelaMaquina("temprecpag");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("CustoSecundario", "varchar", "40");
  DefineCampo("CustoPrincipal", "varchar", "40");
  DefineCampo("Historico", "blob");
  DefineCampo("FormaPagamento", "varchar", "30");
  DefineCampo("Documento", "varchar", "20");
  DefineCampo("DataDocumento", "date");
  DefineCampo("Cliente", "varchar", "60");
  // The customer is held both by name and by number. The name is what the indexes below sort by;
  // the number still tells two customers of the same name apart.
  DefineCampo("id_Cliente", "int");
  DefineCampo("DaTaVencimento", "date");
  DefineCampo("ValorPrevisto", "double", "14,4");
  DefineCampo("DataPagamento", "date");
  // With "14,4" ten digits stand before the point, so the limit is 9,999,999,999.9999, a hundred
  // times lower than that of the "16,4" columns in temppagar. Totals of many rows may need the
  // wider size, single rows seldom do.
  DefineCampo("ValorReal", "double", "14,4");
  DefineCampo("ClienteConta", "varchar", "20");
  DefineCampo("NumeroDocumento", "varchar", "30");
  DefineCampo("TipoLancamento", "varchar", "15");
  DefineCampo("Conciliado", "varchar", "3");
  DefineCampo("Telefone", "varchar", "40");
  DefineCampo("Endereco", "varchar", "250");
  // The overdue bands join without gap or overlap: 7 days belongs to Ate7, 8 to De8a15, 15 still
  // to De8a15, 16 to De16a30, 30 still to De16a30 and 31 to Maisde30. A row of 100.00 that is 10
  // days late thus has 100.00 in De8a15 alone, and one not yet due has it in AVencer. Because the
  // bands are columns, a report can total each with a plain sum.
  DefineCampo("Ate7", "double", "14,4");
  DefineCampo("De8a15", "double", "14,4");
  DefineCampo("De16a30", "double", "14,4");
  DefineCampo("Maisde30", "double", "14,4");
  DefineCampo("AVencer", "double", "14,4");
  DefineCampo("nf", "varchar", "10");
  DefineCampo("Corrigido", "double", "14,4");
  CriaArquivoSql("tmp", Tabela);
  // Indexes can only be added once the table exists, so these calls follow CriaArquivoSql. The
  // third argument is the index's name and the fourth its column list; here they happen to be the
  // same word.
  IndexaSql("tmp", Tabela, "Cliente", "Cliente");
  // This index gives each customer's rows in order of due date. It helps a search by customer, or
  // by customer and date, but not one by date alone, since the date comes second. The column was
  // defined as DaTaVencimento; column names ignore case in SQL, so both spellings mean the same
  // column.
  IndexaSql("tmp", Tabela, "CliData", "Cliente,DataVencimento");
}

// tempdistr: one part of a payable or receivable that is being split, with the recpag columns of the same names.
void TGenericoDb::CriaTmpArqDistr(QObject*, TZConnection* Conexao) {
  // A split is prepared here first, and the parts belong to this workstation until they are
  // written to the real accounts. A second split started on the same machine drops the first one's
  // parts.
  const QString Tabela = NomeTabelaMaquina("tempdistr");
  ApagaTabelaTmp(Tabela);
  DefineCampo("recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("CustoSecundario", "varchar", "40");
  DefineCampo("CustoPrincipal", "varchar", "40");
  DefineCampo("Historico", "blob");
  DefineCampo("FormaPagamento", "varchar", "30");
  DefineCampo("Documento", "varchar", "20");
  DefineCampo("DataDocumento", "date");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("DaTaVencimento", "date");
  // The value columns have the size "14,4", as in temprecpag. When the parts of a split must add
  // up to the original, the last part has to take the rest: 100.00 in three gives 33.3333, 33.3333
  // and 33.3334, since three times 33.3333 is only 99.9999.
  DefineCampo("ValorPrevisto", "double", "14,4");
  DefineCampo("DataPagamento", "date");
  DefineCampo("ValorReal", "double", "14,4");
  DefineCampo("ClienteConta", "varchar", "20");
  DefineCampo("NumeroDocumento", "varchar", "30");
  DefineCampo("TipoLancamento", "varchar", "15");
  DefineCampo("Conciliado", "varchar", "3");
  // No index follows: a split has few parts, and reading them all is cheap.
  CriaArquivoSql("tmp", Tabela);
}

// tempparcela: one instalment of a debt renegotiated in the collection screen, or
// of a collection letter; the cheque / card number as long as a receivable's (30),
// the bank as long as the receivable's form of payment a letter lists in it (30).
void TGenericoDb::CriaTmpParcela(QObject*, TZConnection* Conexao) {
  // The renegotiation and the collection letter share this one table on a workstation. Calling the
  // routine for one of them removes the instalments of the other, so both can't be prepared side
  // by side on the same machine.
  const QString Tabela = NomeTabelaMaquina("tempparcela");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Documento", "varchar", "20");
  DefineCampo("Vencimento", "date");
  DefineCampo("Valor", "double", "16,4");
  // The value without charges has its own column, so the charges of an instalment can be read as a
  // difference: a Valor of 110.00 with a ValorSemEncargos of 100.00 holds 10.00 of charges. Both
  // columns must be filled for that to work.
  DefineCampo("ValorSemEncargos", "double", "16,4");
  DefineCampo("Cheque", "varchar", "30");
  DefineCampo("Banco", "varchar", "30");
  CriaArquivoSql("tmp", Tabela);
  // Instalments are read in order of due date. Several may fall on the same day, so the date alone
  // doesn't identify a row.
  IndexaSql("tmp", Tabela, "Vencimento", "Vencimento");
}

// tempboleto: one bank slip to issue.
void TGenericoDb::CriaTmpBoleto(QObject*, TZConnection* Conexao) {
  // The slips to issue are gathered per workstation, so one machine's batch can't mix with the
  // slips another is issuing.
  const QString Tabela = NomeTabelaMaquina("tempboleto");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("DataDocumento", "date");
  DefineCampo("DataVencimento", "date");
  DefineCampo("ValorPrevisto", "double", "16,4");
  DefineCampo("Documento", "varchar", "20");
  // Complemento and Instrucao are blobs because both may run over several lines, unlike the
  // single-line texts in the other columns.
  DefineCampo("Complemento", "blob");
  DefineCampo("Instrucao", "blob");
  DefineCampo("ClienteConta", "varchar", "20");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("NumeroDocumento", "varchar", "30");
  DefineCampo("nf", "varchar", "10");
  // The receivable's company: its customer is the slip's payer.
  DefineCampo("Empresa", "varchar", "15");
  CriaArquivoSql("tmp", Tabela);
}

// marca: one record that the user ticked in a grid of the accounts, collection, receipt, cheque, slip or NF-e screens,
// by the record number of the listed row.
void TGenericoDb::CriaTmpMarca(QObject*, TZConnection* Conexao) {
  // Dropping and creating the table clears the ticks. The screens named above share it on a
  // workstation, so ticks made in one of them are gone as soon as another calls this routine.
  const QString Tabela = NomeTabelaMaquina("marca");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  // The ticked key is kept as text of up to 200 characters, although the table's own Recno is an
  // int. A query that joins it to a numeric record number compares text with a number and should
  // convert one side.
  DefineCampo("marca", "varchar", "200");
  CriaArquivoSql("tmp", Tabela);
  // The index is there for the question a grid asks for each row it draws: whether this record is
  // ticked. Without it, each such look-up would read the whole list of ticks.
  IndexaSql("tmp", Tabela, "marca", "marca");
}

// tempsaldo: the totals of one bank or cash account for one month.
void TGenericoDb::CriaTmpSaldo(QObject*, TZConnection* Conexao) {
  // A row stands for one account in one month, so an account looked at over three months has three
  // rows. The columns fall into movements, balances and limits, and a report can read them without
  // going back to the entries.
  const QString Tabela = NomeTabelaMaquina("tempsaldo");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("NomeBanco", "varchar", "25");
  DefineCampo("NumeroConta", "varchar", "20");
  // Seven characters fit a two-digit month, a separator and a four-digit year, as 2 + 1 + 4.
  // Written with the month first, such text doesn't sort by time: "01/2025" comes before
  // "12/2024".
  DefineCampo("MesAno", "varchar", "7");
  DefineCampo("ClienteConta", "varchar", "20");
  // The column joins account and month in one text, so that a row can be found by one comparison.
  // Twenty characters of account and seven of month make 27, which leaves room for separators
  // within the 40.
  DefineCampo("ContaMesAno", "varchar", "40");
  // Totals here have two decimals, while the statement lines of tempextrato have four. A sum such
  // as 10.1267 is kept as 10.13, so totals compared with the sum of the lines can differ in the
  // cents.
  DefineCampo("Entrada", "double", "16,2");
  DefineCampo("Saida", "double", "16,2");
  // The reconciled and the unreconciled movements are stored apart, for entries and for exits.
  // This way the real balance and the expected one can both be worked out from the row without
  // reading the entries again.
  DefineCampo("EntradaConciliada", "double", "16,2");
  DefineCampo("SaidaConciliada", "double", "16,2");
  DefineCampo("EntradaNaoConciliada", "double", "16,2");
  DefineCampo("SaidaNaoConciliada", "double", "16,2");
  DefineCampo("Processado", "varchar", "1");
  DefineCampo("Saldo", "double", "16,2");
  DefineCampo("SaldoNaoConciliado", "double", "16,2");
  // The limit and the collateral each have balance columns of their own beside the plain balance.
  // With a Saldo of 100.00 and a limit of 500.00, the balance with limit would be 600.00; keeping
  // them apart avoids adding the limit twice.
  DefineCampo("SaldoRealComLimite", "double", "16,2");
  DefineCampo("SaldoFuturoComLimite", "double", "16,2");
  DefineCampo("SaldoRealComLastro", "double", "16,2");
  DefineCampo("SaldoFuturoComLastro", "double", "16,2");
  DefineCampo("SaldoRealizado", "double", "16,2");
  DefineCampo("Recebervencido", "double", "16,2");
  DefineCampo("Pagarvencido", "double", "16,2");
  DefineCampo("DiasUsandoLimite", "int");
  DefineCampo("limite", "double", "16,2");
  DefineCampo("lastro", "double", "16,2");
  CriaArquivoSql("tmp", Tabela);
}

// tempextrato: one line of a bank statement.
void TGenericoDb::CriaTmpExtrat(QObject*, TZConnection* Conexao) {
  // A new statement replaces the last one shown on this workstation. The lines are kept in a table
  // so that the running balance can be stored with each of them.
  const QString Tabela = NomeTabelaMaquina("tempextrato");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Data", "date");
  DefineCampo("CustoPrincipal", "varchar", "40");
  DefineCampo("CustoSecundario", "varchar", "40");
  // The history whole, with its form of payment: the entry's own is a blob.
  DefineCampo("Historico", "blob");
  DefineCampo("NumeroDocumento", "varchar", "30");
  // Entry and exit stand in separate columns, as a statement prints them, and Valor holds an
  // amount of its own. Code that sums the table should take either the pair or Valor, or movements
  // are counted twice.
  DefineCampo("Entrada", "double", "16,4");
  DefineCampo("Saida", "double", "16,4");
  DefineCampo("Valor", "double", "16,4");
  DefineCampo("Conciliado", "varchar", "3");
  // The balance is stored per line and depends on the lines before it. Putting a line in the
  // middle or reading them in another order makes the later balances wrong, so they must be worked
  // out again from that point on.
  DefineCampo("Saldo", "double", "16,4");
  CriaArquivoSql("tmp", Tabela);
}

// tempgrafextrat: the monthly entries, exits, balance and average entry and exit of one cost centre, for a statement
// chart.
void TGenericoDb::CriaTmpGrafExtrate(QObject*, TZConnection* Conexao) {
  // One row is one month of one cost centre, so a centre charted over a year has twelve rows. The
  // averages are repeated in each row, which lets the chart draw them as a line beside the monthly
  // values.
  const QString Tabela = NomeTabelaMaquina("tempgrafextrat");
  ApagaTabelaTmp(Tabela);
  DefineCampo("recno", "int");
  DefineCampo("MesAno", "varchar", "7");
  DefineCampo("Entrada", "double", "16,4");
  DefineCampo("Saida", "double", "16,4");
  // This is a number, where MesAno is text. A chart can order by a number and use the text as its
  // label.
  DefineCampo("Mes", "double", "16,4");
  DefineCampo("CustoPrincipal", "varchar", "40");
  // The width is 90, where the other work tables here give a column of this name 40. Cutting it to
  // 40 for the sake of uniformity could shorten longer captions, and two that differ only at the
  // end would then fall together under the index below.
  DefineCampo("CustoSecundario", "varchar", "90");
  DefineCampo("Saldo", "double", "16,4");
  DefineCampo("MediaEntrada", "double", "16,4");
  DefineCampo("MediaSaida", "double", "16,4");
  DefineCampo("Registro", "varchar", "10");
  CriaArquivoSql("tmp", Tabela);
  IndexaSql("tmp", Tabela, "CustoSecundario", "CustoSecundario");
  // The second index sorts by balance, so centres can be listed from the largest to the smallest.
  // The first one gathers the months of one centre.
  IndexaSql("tmp", Tabela, "Saldo", "Saldo");
}

// tempfluxo: one cash-flow line.
void TGenericoDb::CriaTmpFluxo(QObject*, TZConnection* Conexao) {
  // The cash flow is rebuilt for each run: the lines are copies, and changing them here changes no
  // account.
  const QString Tabela = NomeTabelaMaquina("tempfluxo");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Documento", "varchar", "20");
  DefineCampo("FormaPagamento", "varchar", "30");
  DefineCampo("DataVencimento", "date");
  DefineCampo("DataPagamento", "date");
  // A history is limited to 90 characters here, while temprecpag and tempreceber hold it as a
  // blob. A longer text has to be shortened before it is written.
  DefineCampo("Historico", "varchar", "90");
  DefineCampo("Entrada", "double", "16,4");
  DefineCampo("Saida", "double", "16,4");
  // Post-dated amounts have their own column beside Entrada and Saida, so a cash-flow total can be
  // taken with or without them.
  DefineCampo("PreDatado", "double", "16,4");
  CriaArquivoSql("tmp", Tabela);
  // Several lines can belong to one document, for instance its instalments, and this index brings
  // them together. The lower-case spelling refers to the column Documento defined above.
  IndexaSql("tmp", Tabela, "documento", "documento");
}

// tempdre: one amount of the income statement.
void TGenericoDb::CriaTmpDre(QObject*, TZConnection* Conexao) {
  // The statement is kept as single amounts instead of one column per month. Any number of months
  // therefore fits the same table, and a report groups by MesAno, tipo and cost centre to get its
  // cells.
  const QString Tabela = NomeTabelaMaquina("tempdre");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("MesAno", "varchar", "7");
  DefineCampo("tipo", "varchar", "1");
  DefineCampo("CustoPrincipal", "varchar", "40");
  DefineCampo("CustoSecundario", "varchar", "40");
  DefineCampo("Valor", "double", "16,4");
  CriaArquivoSql("tmp", Tabela);
}

// tempcustos: one amount per primary and secondary cost centre and date.
void TGenericoDb::CriaTmpCustos(QObject*, TZConnection* Conexao) {
  // Amounts are kept per date and also marked with their month, so the same rows serve a daily and
  // a monthly listing. Rebuilding the table first keeps the amounts of two periods from being
  // added together.
  const QString Tabela = NomeTabelaMaquina("tempcustos");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("CustoPrincipal", "varchar", "40");
  DefineCampo("CustoSecundario", "varchar", "40");
  DefineCampo("PrincipalSecundario", "varchar", "60");
  // AnoMes and MesAno carry the month twice in different order. With the year first, text sorts by
  // time, "2024/12" before "2025/01", which is why AnoMes has an index; MesAno is the form for
  // reading. Both must be filled from the same date.
  DefineCampo("AnoMes", "varchar", "7");
  DefineCampo("MesAno", "varchar", "7");
  DefineCampo("ValorPrevisto", "double", "16,4");
  DefineCampo("ValorReal", "double", "16,4");
  DefineCampo("Conciliado", "varchar", "3");
  DefineCampo("Data", "date");
  // Open and settled amounts are stored apart for each direction: Pagar and Pago for what goes
  // out, Receber and Recebido for what comes in. One row can thus show that 100.00 was due and
  // 60.00 was paid.
  DefineCampo("Pagar", "double", "16,4");
  DefineCampo("Pago", "double", "16,4");
  DefineCampo("Receber", "double", "16,4");
  DefineCampo("Recebido", "double", "16,4");
  DefineCampo("Acumulado", "double", "16,4");
  DefineCampo("Multa", "double", "16,4");
  CriaArquivoSql("tmp", Tabela);
  // The index has the name of its first column but covers two. It orders the secondary centres
  // within each primary one, and also serves a search by the primary centre alone.
  IndexaSql("tmp", Tabela, "CustoPrincipal", "CustoPrincipal,CustoSecundario");
  // The joined text has its own index so that grouping or looking up by the pair needs one
  // comparison. It must be built in the same way wherever it is written or searched, separator
  // included.
  IndexaSql("tmp", Tabela, "PrincipalSecundario", "PrincipalSecundario");
  IndexaSql("tmp", Tabela, "Data", "Data");
  IndexaSql("tmp", Tabela, "AnoMes", "AnoMes");
}

// temptotpri: the expected and real totals of one primary cost centre, with its master centre (Master) and code.
void TGenericoDb::CriaTmpTotPri(QObject*, TZConnection* Conexao) {
  // One row gathers what tempcustos holds in many, so an amount is added to the centre's row if
  // there is one and starts a new row if not. Starting from an empty table matters: old totals
  // would be added to the new ones.
  const QString Tabela = NomeTabelaMaquina("temptotpri");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("CustoPrincipal", "varchar", "40");
  DefineCampo("ValorPrevisto", "double", "16,4");
  DefineCampo("ValorReal", "double", "16,4");
  // Master and Codigo have the same lengths as in tempmaster, so a primary centre can be matched
  // with its master centre without cutting the key. Change the length in both routines or in
  // neither.
  DefineCampo("Master", "varchar", "10");
  DefineCampo("Codigo", "varchar", "15");
  CriaArquivoSql("tmp", Tabela);
  // The centre's name is the key for finding its total, and the index keeps that quick while the
  // rows are being summed.
  IndexaSql("tmp", Tabela, "CustoPrincipal", "CustoPrincipal");
}

// tempmaster: the expected and real totals of one master result centre (Master, see the table master) with its code.
void TGenericoDb::CriaTmpMaster(QObject*, TZConnection* Conexao) {
  // This is the level above temptotpri. Two primary centres under one master with expected values
  // of 100.00 and 50.00 give 150.00 here. Expected and real totals stay in separate columns so
  // that their difference can be shown.
  const QString Tabela = NomeTabelaMaquina("tempmaster");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Master", "varchar", "10");
  DefineCampo("Codigo", "varchar", "15");
  DefineCampo("ValorPrevisto", "double", "16,4");
  DefineCampo("ValorReal", "double", "16,4");
  CriaArquivoSql("tmp", Tabela);
  IndexaSql("tmp", Tabela, "Master", "Master");
}

// tempgrafico: one point of a finance chart.
void TGenericoDb::CriaTmpGrafico(QObject*, TZConnection* Conexao) {
  // Different finance charts share this layout, so a given chart fills only some of the columns. A
  // column that looks idle in one chart may be what another plots; check the callers before
  // removing it.
  const QString Tabela = NomeTabelaMaquina("tempgrafico");
  ApagaTabelaTmp(Tabela);
  DefineCampo("recno", "int");
  DefineCampo("MesAno", "varchar", "7");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Entrada", "double", "16,4");
  DefineCampo("Saida", "double", "16,4");
  // A number beside the text MesAno, again so that the points can be ordered without taking the
  // text apart.
  DefineCampo("Month", "double", "16,4");
  DefineCampo("Data", "date");
  DefineCampo("CustoPrincipal", "varchar", "40");
  DefineCampo("Indicacao", "varchar", "60");
  DefineCampo("CustoSecundario", "varchar", "40");
  // Percentages have four decimals too: a third is kept as 33.3333, so three of them add up to
  // 99.9999 and not to 100. A chart that needs a full circle has to allow for that.
  DefineCampo("Percentual", "double", "16,4");
  DefineCampo("Percentual1", "double", "16,4");
  DefineCampo("Exclui", "double", "16,4");
  DefineCampo("Saldo", "double", "16,4");
  DefineCampo("MediaEntrada", "double", "16,4");
  DefineCampo("MediaSaida", "double", "16,4");
  DefineCampo("ReceitaBruta", "double", "16,4");
  DefineCampo("Despesas", "double", "16,4");
  DefineCampo("Comissoes", "double", "16,4");
  DefineCampo("ReceitaLiquida", "double", "16,4");
  DefineCampo("outros", "varchar", "100");
  CriaArquivoSql("tmp", Tabela);
}

// tempanalitic: one line of an analytic listing by seller and document.
void TGenericoDb::CriaTmpAnalitic(QObject*, TZConnection* Conexao) {
  // The rows are lines of a printed listing, so names, document and dates are copied into each of
  // them. The report then needs no joins, but a later change to a seller or customer doesn't reach
  // a listing already built.
  const QString Tabela = NomeTabelaMaquina("tempanalitic");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Codigo", "varchar", "11");
  // The seller's number stands beside the name, so sellers with equal names can be kept apart when
  // commissions are summed.
  DefineCampo("id_vendedor", "int");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("Documento", "varchar", "30");
  DefineCampo("Referente", "varchar", "80");
  DefineCampo("DataVencimento", "date");
  // Amounts to pay and amounts paid have a date and a value each: DataVencimento with Apagar,
  // DataPagamento with Pago. A line not yet paid has no payment date, so a filter on that date
  // leaves it out.
  DefineCampo("Apagar", "double", "16,4");
  DefineCampo("DataPagamento", "date");
  DefineCampo("Pago", "double", "16,4");
  DefineCampo("Data", "date");
  DefineCampo("Comissao", "double", "16,4");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("Contato", "varchar", "20");
  DefineCampo("Fone", "varchar", "30");
  DefineCampo("Desconto", "double", "16,4");
  DefineCampo("NotaFiscal", "varchar", "10");
  DefineCampo("CupomFiscal", "varchar", "10");
  DefineCampo("Placa", "varchar", "25");
  // The history is limited to 120 characters, unlike the blob of temprecpag, because it shares one
  // printed line with the other columns.
  DefineCampo("Historico", "varchar", "120");
  DefineCampo("DiasAtraso", "int");
  DefineCampo("Corrigido", "double", "16,4");
  DefineCampo("Servicos", "double", "16,4");
  // Commission on services is held apart from the general Comissao, and ApagarServico apart from
  // Apagar. TotalPagar has its own column, so whoever changes one of the parts has to write the
  // total again.
  DefineCampo("ComissaoServico", "double", "16,4");
  DefineCampo("ApagarServico", "double", "16,4");
  DefineCampo("TotalPagar", "double", "16,4");
  CriaArquivoSql("tmp", Tabela);
}

// temptotanali: the totals of one seller for the analytic listing.
void TGenericoDb::CriaTmpTotAnali(QObject*, TZConnection* Conexao) {
  // These totals go with the lines of tempanalitic, but they are a separate table with a separate
  // routine: rebuilding the lines doesn't empty the totals. Both have to be rebuilt for a new run,
  // or sums of the last period stay behind.
  const QString Tabela = NomeTabelaMaquina("temptotanali");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  // The name has 60 characters here and 40 in tempanalitic, so any seller of the listing fits. In
  // the other direction a name longer than 40 wouldn't.
  DefineCampo("Vendedor", "varchar", "60");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("Pago", "double", "16,4");
  DefineCampo("Apagar", "double", "16,4");
  DefineCampo("Vendas", "double", "16,4");
  DefineCampo("Desconto", "double", "16,4");
  DefineCampo("Servicos", "double", "16,4");
  DefineCampo("Comissao", "double", "16,4");
  CriaArquivoSql("tmp", Tabela);
  // The seller's name is the key when an amount is added to a total, and the index serves that
  // search.
  IndexaSql("tmp", Tabela, "Vendedor", "Vendedor");
}

// tempsangria: one document of the report; its invoice number as long as a
// document's (25), its seller as long as a dental record's dentist (50).
void TGenericoDb::CriaTmpSangria(QObject*, TZConnection* Conexao) {
  // The report reads one row per document, with sums already made. Its cost, profit and total are
  // figures stored at the time the row is written, so they don't follow later changes to the
  // document.
  const QString Tabela = NomeTabelaMaquina("tempsangria");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Documento", "varchar", "20");
  DefineCampo("NotaFiscal", "varchar", "25");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("Vendedor", "varchar", "50");
  DefineCampo("Data", "date");
  DefineCampo("Acrescimo", "double", "16,4");
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("Descontos", "double", "16,4");
  DefineCampo("CustoMedio", "double", "16,4");
  // Profit is stored, not worked out by the table. If Total is 100.00 and the cost is 70.00, the
  // code that writes the row must also write 30.00; changing one of the columns alone leaves the
  // row inconsistent.
  DefineCampo("Lucro", "double", "16,4");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("CupomFiscal", "varchar", "10");
  DefineCampo("Serie", "varchar", "5");
  DefineCampo("modelo", "varchar", "2");
  // Expected and realised payments are kept beside the document's Total. A document of 100.00 with
  // 40.00 realised can be shown as partly paid without reading its instalments.
  DefineCampo("TotalPagamentosPrevisto", "double", "16,4");
  DefineCampo("TotalPagamentosRealizado", "double", "16,4");
  DefineCampo("Area", "double", "16,4");
  DefineCampo("Peso", "double", "16,4");
  DefineCampo("Empresa", "varchar", "15");
  CriaArquivoSql("tmp", Tabela);
  IndexaSql("tmp", Tabela, "Documento", "Documento");
}

// tempformapagar: one form of payment of the report with its entries and exits, plus product columns (code, supplier
// code, description, sale price, quantity, unit, group, subgroup).
void TGenericoDb::CriaTmpFPagar(QObject*, TZConnection* Conexao) {
  // Two kinds of row can lie in this table, payment forms and products. A sum over Entrada or
  // Saida should therefore look only at the rows meant for it.
  const QString Tabela = NomeTabelaMaquina("tempformapagar");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("FormaPagamento", "varchar", "30");
  DefineCampo("Entrada", "double", "16,4");
  DefineCampo("Saida", "double", "16,4");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("PrecoVenda", "double", "16,4");
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("Grupo", "varchar", "30");
  DefineCampo("SubGrupo", "varchar", "30");
  CriaArquivoSql("tmp", Tabela);
}

// tempreceber: one payable or receivable row of the report with the recpag columns of the same names, plus the joined
// cost centres, the dates, the expected and realised entries and exits, the balances and the open value by how long it
// is overdue.
void TGenericoDb::CriaTmpReceTmp(QObject*, TZConnection* Conexao) {
  // This is a wider relative of temprecpag: the same copied account columns, followed by figures
  // worked out for the report. The copied ones must keep names and lengths in step with the
  // source, while the others can be changed freely with the reports that read them.
  const QString Tabela = NomeTabelaMaquina("tempreceber");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("CustoSecundario", "varchar", "40");
  DefineCampo("CustoPrincipal", "varchar", "40");
  DefineCampo("PrincipalSecundario", "varchar", "60");
  DefineCampo("Historico", "blob");
  DefineCampo("FormaPagamento", "varchar", "30");
  DefineCampo("Documento", "varchar", "20");
  DefineCampo("DataDocumento", "date");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("DaTaVencimento", "date");
  DefineCampo("ValorPrevisto", "double", "16,4");
  DefineCampo("DataPagamento", "date");
  DefineCampo("ValorReal", "double", "16,4");
  DefineCampo("ClienteConta", "varchar", "20");
  DefineCampo("NumeroDocumento", "varchar", "30");
  DefineCampo("TipoLancamento", "varchar", "15");
  DefineCampo("AnoMes", "varchar", "7");
  DefineCampo("Data", "date");
  // Four columns separate two questions, whether money comes in or goes out and whether it is
  // expected or realised. An expected receipt of 100.00 goes to EntradaPrevista, and once paid its
  // real value goes to EntradaRealizada; the difference between the two shows what is still open.
  DefineCampo("EntradaPrevista", "double", "16,4");
  DefineCampo("EntradaRealizada", "double", "16,4");
  DefineCampo("SaidaPrevista", "double", "16,4");
  DefineCampo("SaidaRealizada", "double", "16,4");
  DefineCampo("SaldoPrevisto", "double", "16,4");
  // SaldoData is about one date and SaldoAcumulado carries on from date to date. With 100.00 on
  // the first day and 50.00 on the second, the running figure is 150.00, so it depends on the rows
  // being handled in date order.
  DefineCampo("SaldoData", "double", "16,4");
  DefineCampo("SaldoAcumulado", "double", "16,4");
  DefineCampo("MesAno", "varchar", "7");
  DefineCampo("Conciliado", "varchar", "3");
  DefineCampo("DiasAtraso", "int");
  DefineCampo("Multa", "double", "16,4");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Ate7", "double", "16,4");
  DefineCampo("De8a15", "double", "16,4");
  DefineCampo("De16a30", "double", "16,4");
  DefineCampo("Maisde30", "double", "16,4");
  DefineCampo("AVencer", "double", "16,4");
  DefineCampo("nf", "varchar", "10");
  DefineCampo("Codigo", "varchar", "10");
  CriaArquivoSql("tmp", Tabela);
  // Eight indexes follow, for the different orders in which the same rows are listed. Each is also
  // updated on every insert, so a new one should only be added for an order that a report really
  // uses.
  IndexaSql("tmp", Tabela, "PrincipalSecundario", "PrincipalSecundario");
  IndexaSql("tmp", Tabela, "AnoMes", "AnoMes");
  IndexaSql("tmp", Tabela, "Data", "Data");
  // This index lists each day with its customers in order. It uses the column Data, not the due
  // date.
  IndexaSql("tmp", Tabela, "DataCliente", "Data,Cliente");
  IndexaSql("tmp", Tabela, "Cliente", "Cliente");
  // The reverse of DataCliente: each customer with the due dates in order. It takes
  // DataVencimento, the column defined as DaTaVencimento, so the two indexes differ in the date
  // they use as well as in their order.
  IndexaSql("tmp", Tabela, "ClienteData", "Cliente,DataVencimento");
  IndexaSql("tmp", Tabela, "Custoprincipal", "CustoPrincipal");
  IndexaSql("tmp", Tabela, "ValorPrevisto", "ValorPrevisto");
}

// tempsangriaof: one service document of a workshop.
void TGenericoDb::CriaTmpSangriaOf(QObject*, TZConnection* Conexao) {
  // Services and products have separate values and costs here, because a workshop document mixes
  // both. The table is apart from tempsangria, so both reports can be open on one workstation.
  const QString Tabela = NomeTabelaMaquina("tempsangriaof");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Documento", "varchar", "20");
  DefineCampo("NotaFiscal", "varchar", "10");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("Data", "date");
  DefineCampo("Acrescimo", "double", "16,4");
  DefineCampo("Descontos", "double", "16,4");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("Placa", "varchar", "25");
  // Value and cost come in pairs, services with services and products with products. Services of
  // 200.00 at a cost of 80.00 and products of 100.00 at 70.00 leave 120.00 and 30.00, together
  // 150.00 before other items.
  DefineCampo("ValorServicos", "double", "16,4");
  DefineCampo("ValorProdutos", "double", "16,4");
  DefineCampo("CustosServicos", "double", "16,4");
  DefineCampo("CustosProdutos", "double", "16,4");
  DefineCampo("LucroReal", "double", "16,4");
  // The profit is held once as an amount and once as a percentage. They are two stored figures, so
  // both have to be written again when a cost changes.
  DefineCampo("LucroPercentual", "double", "16,4");
  DefineCampo("ValorMateriaPrima", "double", "16,4");
  // Forecast and completion have a time as well as a date, so a service finished later on the
  // promised day can still be told from one that was on time.
  DefineCampo("PrevisaoServico", "datetime");
  DefineCampo("ConclusaoServico", "datetime");
  CriaArquivoSql("tmp", Tabela);
}

// tempfimdia: one line of the cash reports of a period, with columns for a total per kind and form of payment (Tipo,
// Forma, Valor), for a document and for an item; the reports find a total's row by Tipo and Forma and add to it.
void TGenericoDb::CriaTmpFimDia(QObject*, TZConnection* Conexao) {
  // The cash reports start from an empty table because they add to totals they find. Without the
  // drop, running the same period twice would double each figure.
  const QString Tabela = NomeTabelaMaquina("tempfimdia");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Tipo", "varchar", "1");
  // The form's text is half of the key to a total's row. Small differences in spelling make
  // separate rows, so the text must be written the same way each time it is added to.
  DefineCampo("Forma", "varchar", "80");
  // A longblob holds far more than the 64 KB of a plain blob, such as the one used for Detalhada
  // further down.
  DefineCampo("FormaDelivery", "longblob");
  DefineCampo("Valor", "double", "16,4");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("Data", "date");
  // Emissao has the time and Data only the day. Grouping by day needs Data, since two sales of one
  // day have different values in Emissao.
  DefineCampo("Emissao", "datetime");
  DefineCampo("DescontoTotal", "double", "16,4");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("Fornecedor", "varchar", "60");
  DefineCampo("Detalhada", "blob");
  DefineCampo("PrecoVenda", "double", "16,4");
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("VlDesconto", "double", "16,4");
  DefineCampo("VlAcrescimo", "double", "16,4");
  DefineCampo("TotalProdutos", "double", "16,4");
  DefineCampo("TotalServicos", "double", "16,4");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  DefineCampo("CupomFiscal", "varchar", "25");
  DefineCampo("Empresa", "varchar", "20");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("Desconto", "double", "16,4");
  DefineCampo("Acrescimo", "double", "16,4");
  DefineCampo("Totalizador", "varchar", "200");
  DefineCampo("Operador", "varchar", "40");
  DefineCampo("Mesa", "varchar", "20");
  DefineCampo("QtdePessoas", "int");
  CriaArquivoSql("tmp", Tabela);
  // Named after Forma, the index begins with Tipo. It fits the search for a total: with 50.00
  // already in the row for a given Tipo and Forma, a further 30.00 makes it 80.00. A search by
  // Forma alone can't make good use of it.
  IndexaSql("tmp", Tabela, "Forma", "Tipo,Forma");
  // A number is only unique within a company, so a document is looked up by both columns. Leaving
  // out the company could bring in another company's document of the same number.
  IndexaSql("tmp", Tabela, "numemp", "numero,empresa");
}

// tempmoviment: one line of a stock listing or movement report. The code holds
// a product's, or the health plan (20) a dental record's line lists in its place;
// the name a till movement's whole form (100), as the detailed receipts list it.
void TGenericoDb::CriaTmpMoviment(QObject*, TZConnection* Conexao) {
  // One wide layout serves many stock listings, each filling the columns it needs. A listing that
  // reads a column its own code didn't write gets an empty value, not a figure of another report,
  // because the table is new each time.
  const QString Tabela = NomeTabelaMaquina("tempmoviment");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Codigo", "varchar", "20");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("Data", "date");
  DefineCampo("Emissao", "datetime");
  DefineCampo("Documento", "varchar", "20");
  // The supplier code has 60 characters here against 22 in tempmovitot, so a value taken from this
  // table may be too long for the totals table.
  DefineCampo("CodigoFornecedor", "varchar", "60");
  DefineCampo("NF", "varchar", "25");
  DefineCampo("NFes", "varchar", "10");
  // Quantity and value are separate columns for entries and for exits, so neither needs a sign. An
  // entry of 10 and an exit of 4 leave 6, which the report has to work out by subtracting.
  DefineCampo("QtdeEntrada", "double", "16,4");
  DefineCampo("ValorEntrada", "double", "16,4");
  DefineCampo("QtdeSaida", "double", "16,4");
  DefineCampo("ValorSaida", "double", "16,4");
  DefineCampo("Desconto", "double", "16,4");
  DefineCampo("Acrescimo", "double", "16,4");
  DefineCampo("Saldo", "double", "16,4");
  DefineCampo("Perda", "double", "16,4");
  DefineCampo("QtdeRelacionada", "double", "16,4");
  // Each price is followed by its total for the line, for purchase, cost, average cost and sale. A
  // quantity of 3 at 2.50 gives 7.50; the total is stored, so changing the quantity means writing
  // four totals again.
  DefineCampo("PrecoCompra", "double", "16,4");
  DefineCampo("TotalCompra", "double", "16,4");
  DefineCampo("PrecoCusto", "double", "16,4");
  DefineCampo("TotalCusto", "double", "16,4");
  DefineCampo("PrecoCustoMedio", "double", "16,4");
  DefineCampo("TotalCustoMedio", "double", "16,4");
  DefineCampo("PrecoVenda", "double", "16,4");
  DefineCampo("TotalVenda", "double", "16,4");
  // A unit, or in the tax codes listing the fiscal printer code of a tax code,
  // which takes up to five characters.
  DefineCampo("Unidade", "varchar", "5");
  DefineCampo("Nome", "varchar", "100");
  DefineCampo("Lucro", "double", "16,4");
  DefineCampo("LucroPer", "double", "16,4");
  // From here on the columns form pairs, the second with a P added: VN and VNP, CP and CPP, PE and
  // PEP, with Orcamento and ORP as the pair whose names differ most. They aren't side by side, so
  // a new one has to be added in both groups.
  DefineCampo("VN", "double", "16,4");
  DefineCampo("Orcamento", "double", "16,4");
  DefineCampo("PF", "double", "16,4");
  DefineCampo("CP", "double", "16,4");
  DefineCampo("OS", "double", "16,4");
  DefineCampo("PD", "double", "16,4");
  DefineCampo("EI", "double", "16,4");
  DefineCampo("SI", "double", "16,4");
  DefineCampo("DC", "double", "16,4");
  DefineCampo("DF", "double", "16,4");
  DefineCampo("VC", "double", "16,4");
  DefineCampo("DV", "double", "16,4");
  DefineCampo("PP", "double", "16,4");
  DefineCampo("EX", "double", "16,4");
  DefineCampo("CC", "double", "16,4");
  DefineCampo("CCP", "double", "16,4");
  DefineCampo("VNP", "double", "16,4");
  DefineCampo("ORP", "double", "16,4");
  DefineCampo("PFP", "double", "16,4");
  DefineCampo("CPP", "double", "16,4");
  DefineCampo("OSP", "double", "16,4");
  DefineCampo("PDP", "double", "16,4");
  DefineCampo("EIP", "double", "16,4");
  DefineCampo("SIP", "double", "16,4");
  DefineCampo("DCP", "double", "16,4");
  DefineCampo("DFP", "double", "16,4");
  DefineCampo("VCP", "double", "16,4");
  DefineCampo("DVP", "double", "16,4");
  DefineCampo("PPP", "double", "16,4");
  DefineCampo("EXP", "double", "16,4");
  DefineCampo("PE", "double", "16,4");
  DefineCampo("PEP", "double", "16,4");
  DefineCampo("Grupo", "varchar", "30");
  // The companies lie side by side as numbered blocks, one to eight, so a row compares one product
  // across them. A ninth company has no place here. The name goes to EmpresaN and its figures to
  // the columns with the same number; mixing numbers puts figures under another company.
  DefineCampo("Empresa1", "varchar", "15");
  DefineCampo("EmpAn1", "double", "16,4");
  DefineCampo("EmpCp1", "double", "16,4");
  DefineCampo("EmpVn1", "double", "16,4");
  DefineCampo("EmpPe1", "double", "16,4");
  DefineCampo("EmpSd1", "double", "16,4");
  DefineCampo("Empresa2", "varchar", "15");
  DefineCampo("EmpAn2", "double", "16,4");
  DefineCampo("EmpCp2", "double", "16,4");
  DefineCampo("EmpVn2", "double", "16,4");
  DefineCampo("EmpPe2", "double", "16,4");
  DefineCampo("EmpSd2", "double", "16,4");
  DefineCampo("Empresa3", "varchar", "15");
  DefineCampo("EmpAn3", "double", "16,4");
  DefineCampo("EmpCp3", "double", "16,4");
  DefineCampo("EmpVn3", "double", "16,4");
  DefineCampo("EmpPe3", "double", "16,4");
  DefineCampo("EmpSd3", "double", "16,4");
  // From this block on there is no EmpAn column, which exists for companies 1 to 3 only. Code that
  // builds column names from a number has to stop at 3 for that one.
  DefineCampo("Empresa4", "varchar", "15");
  DefineCampo("EmpCp4", "double", "16,4");
  DefineCampo("EmpVn4", "double", "16,4");
  DefineCampo("EmpPe4", "double", "16,4");
  DefineCampo("EmpSd4", "double", "16,4");
  DefineCampo("Empresa5", "varchar", "15");
  DefineCampo("EmpCp5", "double", "16,4");
  DefineCampo("EmpVn5", "double", "16,4");
  DefineCampo("EmpPe5", "double", "16,4");
  DefineCampo("EmpSd5", "double", "16,4");
  DefineCampo("Empresa6", "varchar", "15");
  DefineCampo("EmpCp6", "double", "16,4");
  DefineCampo("EmpVn6", "double", "16,4");
  DefineCampo("EmpPe6", "double", "16,4");
  DefineCampo("EmpSd6", "double", "16,4");
  DefineCampo("Empresa7", "varchar", "15");
  DefineCampo("EmpCp7", "double", "16,4");
  DefineCampo("EmpVn7", "double", "16,4");
  DefineCampo("EmpPe7", "double", "16,4");
  DefineCampo("EmpSd7", "double", "16,4");
  DefineCampo("Empresa8", "varchar", "15");
  DefineCampo("EmpCp8", "double", "16,4");
  DefineCampo("EmpVn8", "double", "16,4");
  DefineCampo("EmpPe8", "double", "16,4");
  DefineCampo("EmpSd8", "double", "16,4");
  DefineCampo("Natureza", "varchar", "15");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("CGC", "varchar", "30");
  DefineCampo("UF", "varchar", "2");
  DefineCampo("InscricaoEstadual", "varchar", "30");
  DefineCampo("BaseIcms", "double", "16,4");
  DefineCampo("Icms", "double", "16,4");
  DefineCampo("BaseIcmsSubstituicao", "double", "16,4");
  DefineCampo("IcmsSubstituicao", "double", "16,4");
  DefineCampo("Isento", "double", "16,4");
  // The rate is text here, while in temp61 it is a number. As text "7" sorts after "18", so
  // ordering or adding by rate needs a conversion first.
  DefineCampo("Aliquota", "varchar", "10");
  DefineCampo("AliquotaSub", "varchar", "10");
  DefineCampo("Tipo", "varchar", "10");
  DefineCampo("SitTrib", "varchar", "4");
  DefineCampo("TipoMovimento", "varchar", "1");
  DefineCampo("Modelo", "varchar", "2");
  DefineCampo("Importacao", "double", "16,4");
  DefineCampo("TipoProduto", "varchar", "15");
  CriaArquivoSql("tmp", Tabela);
  // Neither index is made for a single line: a product or a document may have many movements, and
  // these gather them.
  IndexaSql("tmp", Tabela, "Codigo", "Codigo");
  IndexaSql("tmp", Tabela, "Documento", "Documento");
}

// tempmovitot: the totals of one product for the stock listing.
void TGenericoDb::CriaTmpMoviTot(QObject*, TZConnection* Conexao) {
  // The product lines of tempmoviment are summed into one row per product here. The routine only
  // creates the totals table, so the two are emptied by separate calls, and a new listing needs
  // both.
  const QString Tabela = NomeTabelaMaquina("tempmovitot");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("CupomFiscal", "varchar", "10");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("Data", "date");
  DefineCampo("QtdeEntrada", "double", "16,4");
  DefineCampo("ValorEntrada", "double", "16,4");
  DefineCampo("QtdeSaida", "double", "16,4");
  DefineCampo("ValorSaida", "double", "16,4");
  // Item discounts and discounts on the whole document have their own columns, for entries and for
  // exits. Put together, they would hide which part belongs to the product and which is a share of
  // a document.
  DefineCampo("DescontoEntrada", "double", "16,4");
  DefineCampo("DescontoSaida", "double", "16,4");
  DefineCampo("DescontoTotEntrada", "double", "16,4");
  DefineCampo("DescontoTotSaida", "double", "16,4");
  DefineCampo("SaldoHistorico", "double", "16,4");
  DefineCampo("Minimo", "double", "16,4");
  DefineCampo("Saldo", "double", "16,4");
  DefineCampo("Perda", "double", "16,4");
  // This balance is text of 30 characters while Saldo is a number, so it is fit for printing but
  // not for sums.
  DefineCampo("SaldoAntes", "varchar", "30");
  DefineCampo("Peso", "double", "16,4");
  DefineCampo("Grupo", "varchar", "30");
  // The numbered columns answer to the company blocks of tempmoviment: the number must mean the
  // same company in both tables. They carry no company name themselves, so the heading has to come
  // from elsewhere.
  DefineCampo("EmpTotAn1", "double", "16,4");
  DefineCampo("EmpTotCp1", "double", "16,4");
  DefineCampo("EmpTotVn1", "double", "16,4");
  DefineCampo("EmpTotPe1", "double", "16,4");
  DefineCampo("EmpTotSd1", "double", "16,4");
  DefineCampo("EmpTotAn2", "double", "16,4");
  DefineCampo("EmpTotCp2", "double", "16,4");
  DefineCampo("EmpTotVn2", "double", "16,4");
  DefineCampo("EmpTotPe2", "double", "16,4");
  DefineCampo("EmpTotSd2", "double", "16,4");
  DefineCampo("EmpTotAn3", "double", "16,4");
  DefineCampo("EmpTotCp3", "double", "16,4");
  DefineCampo("EmpTotVn3", "double", "16,4");
  DefineCampo("EmpTotPe3", "double", "16,4");
  DefineCampo("EmpTotSd3", "double", "16,4");
  DefineCampo("EmpTotCp4", "double", "16,4");
  DefineCampo("EmpTotVn4", "double", "16,4");
  DefineCampo("EmpTotPe4", "double", "16,4");
  DefineCampo("EmpTotSd4", "double", "16,4");
  DefineCampo("EmpTotCp5", "double", "16,4");
  DefineCampo("EmpTotVn5", "double", "16,4");
  DefineCampo("EmpTotPe5", "double", "16,4");
  DefineCampo("EmpTotSd5", "double", "16,4");
  DefineCampo("EmpTotCp6", "double", "16,4");
  DefineCampo("EmpTotVn6", "double", "16,4");
  DefineCampo("EmpTotPe6", "double", "16,4");
  DefineCampo("EmpTotSd6", "double", "16,4");
  DefineCampo("EmpTotCp7", "double", "16,4");
  DefineCampo("EmpTotVn7", "double", "16,4");
  DefineCampo("EmpTotPe7", "double", "16,4");
  DefineCampo("EmpTotSd7", "double", "16,4");
  DefineCampo("EmpTotCp8", "double", "16,4");
  DefineCampo("EmpTotVn8", "double", "16,4");
  DefineCampo("EmpTotSd8", "double", "16,4");
  DefineCampo("Total", "double", "16,4");
  CriaArquivoSql("tmp", Tabela);
  // Three indexes for three uses: the code to find a product's row while summing, the group and
  // the description to order the listing.
  IndexaSql("tmp", Tabela, "Codigo", "Codigo");
  IndexaSql("tmp", Tabela, "Grupo", "Grupo");
  IndexaSql("tmp", Tabela, "Descricao", "Descricao");
}

// temptotmes: the daily figures of one product and company over a month.
void TGenericoDb::CriaTmpTotMes(QObject*, TZConnection* Conexao) {
  // Days are columns and not rows, so a month of one product in one company is a single row that
  // prints straight across. Two companies selling the same product take two rows.
  const QString Tabela = NomeTabelaMaquina("temptotmes");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Codigo", "varchar", "12");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("Empresa", "varchar", "15");
  // Each day has three columns with its two-digit number, 01 to 31. Day 5 is D05, Q05 and T05, so
  // code that builds the name must pad with a zero; "D5" doesn't exist. In a month of 30 days the
  // last three columns stay unused.
  DefineCampo("D01", "double", "16,4");
  DefineCampo("Q01", "double", "16,4");
  DefineCampo("T01", "double", "16,4");
  DefineCampo("D02", "double", "16,4");
  DefineCampo("Q02", "double", "16,4");
  DefineCampo("T02", "double", "16,4");
  DefineCampo("D03", "double", "16,4");
  DefineCampo("Q03", "double", "16,4");
  DefineCampo("T03", "double", "16,4");
  DefineCampo("D04", "double", "16,4");
  DefineCampo("Q04", "double", "16,4");
  DefineCampo("T04", "double", "16,4");
  DefineCampo("D05", "double", "16,4");
  DefineCampo("Q05", "double", "16,4");
  DefineCampo("T05", "double", "16,4");
  DefineCampo("D06", "double", "16,4");
  DefineCampo("Q06", "double", "16,4");
  DefineCampo("T06", "double", "16,4");
  DefineCampo("D07", "double", "16,4");
  DefineCampo("Q07", "double", "16,4");
  DefineCampo("T07", "double", "16,4");
  DefineCampo("D08", "double", "16,4");
  DefineCampo("Q08", "double", "16,4");
  DefineCampo("T08", "double", "16,4");
  DefineCampo("D09", "double", "16,4");
  DefineCampo("Q09", "double", "16,4");
  DefineCampo("T09", "double", "16,4");
  DefineCampo("D10", "double", "16,4");
  DefineCampo("Q10", "double", "16,4");
  DefineCampo("T10", "double", "16,4");
  DefineCampo("D11", "double", "16,4");
  DefineCampo("Q11", "double", "16,4");
  DefineCampo("T11", "double", "16,4");
  DefineCampo("D12", "double", "16,4");
  DefineCampo("Q12", "double", "16,4");
  DefineCampo("T12", "double", "16,4");
  DefineCampo("D13", "double", "16,4");
  DefineCampo("Q13", "double", "16,4");
  DefineCampo("T13", "double", "16,4");
  DefineCampo("D14", "double", "16,4");
  DefineCampo("Q14", "double", "16,4");
  DefineCampo("T14", "double", "16,4");
  DefineCampo("D15", "double", "16,4");
  DefineCampo("Q15", "double", "16,4");
  DefineCampo("T15", "double", "16,4");
  DefineCampo("D16", "double", "16,4");
  DefineCampo("Q16", "double", "16,4");
  DefineCampo("T16", "double", "16,4");
  DefineCampo("D17", "double", "16,4");
  DefineCampo("Q17", "double", "16,4");
  DefineCampo("T17", "double", "16,4");
  DefineCampo("D18", "double", "16,4");
  DefineCampo("Q18", "double", "16,4");
  DefineCampo("T18", "double", "16,4");
  DefineCampo("D19", "double", "16,4");
  DefineCampo("Q19", "double", "16,4");
  DefineCampo("T19", "double", "16,4");
  DefineCampo("D20", "double", "16,4");
  DefineCampo("Q20", "double", "16,4");
  DefineCampo("T20", "double", "16,4");
  DefineCampo("D21", "double", "16,4");
  DefineCampo("Q21", "double", "16,4");
  DefineCampo("T21", "double", "16,4");
  DefineCampo("D22", "double", "16,4");
  DefineCampo("Q22", "double", "16,4");
  DefineCampo("T22", "double", "16,4");
  DefineCampo("D23", "double", "16,4");
  DefineCampo("Q23", "double", "16,4");
  DefineCampo("T23", "double", "16,4");
  DefineCampo("D24", "double", "16,4");
  DefineCampo("Q24", "double", "16,4");
  DefineCampo("T24", "double", "16,4");
  DefineCampo("D25", "double", "16,4");
  DefineCampo("Q25", "double", "16,4");
  DefineCampo("T25", "double", "16,4");
  DefineCampo("D26", "double", "16,4");
  DefineCampo("Q26", "double", "16,4");
  DefineCampo("T26", "double", "16,4");
  DefineCampo("D27", "double", "16,4");
  DefineCampo("Q27", "double", "16,4");
  DefineCampo("T27", "double", "16,4");
  DefineCampo("D28", "double", "16,4");
  DefineCampo("Q28", "double", "16,4");
  DefineCampo("T28", "double", "16,4");
  DefineCampo("D29", "double", "16,4");
  DefineCampo("Q29", "double", "16,4");
  DefineCampo("T29", "double", "16,4");
  DefineCampo("D30", "double", "16,4");
  DefineCampo("Q30", "double", "16,4");
  DefineCampo("T30", "double", "16,4");
  DefineCampo("D31", "double", "16,4");
  DefineCampo("Q31", "double", "16,4");
  DefineCampo("T31", "double", "16,4");
  // The month's quantity is stored beside the days. If a day is corrected, this figure has to be
  // corrected with it.
  DefineCampo("QtdeTotal", "double", "16,4");
  CriaArquivoSql("tmp", Tabela);
}

// tempgiro: the stock turnover of one product over the current year.
void TGenericoDb::CriaTmpGiro(QObject*, TZConnection* Conexao) {
  // One row holds a product's whole year. The year itself isn't stored, so the table can't tell
  // two years apart and has to be rebuilt for each run.
  const QString Tabela = NomeTabelaMaquina("tempgiro");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("UltimoCusto", "double", "16,4");
  DefineCampo("PrecoVenda", "double", "16,4");
  // The months are twelve fixed columns with Portuguese abbreviations, January first. Code that
  // turns a month's number into a name needs that list: 2 is FevAtu, 4 AbrAtu, 5 MaiAtu, 9 SetAtu,
  // 10 OutAtu and 12 DezAtu.
  DefineCampo("JanAtu", "double", "16,4");
  DefineCampo("FevAtu", "double", "16,4");
  DefineCampo("MarAtu", "double", "16,4");
  DefineCampo("AbrAtu", "double", "16,4");
  DefineCampo("MaiAtu", "double", "16,4");
  DefineCampo("JunAtu", "double", "16,4");
  DefineCampo("JulAtu", "double", "16,4");
  DefineCampo("AgoAtu", "double", "16,4");
  DefineCampo("SetAtu", "double", "16,4");
  DefineCampo("OutAtu", "double", "16,4");
  DefineCampo("NovAtu", "double", "16,4");
  DefineCampo("DezAtu", "double", "16,4");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("Saldo", "double", "16,4");
  // An average is kept apart from Total because it depends on how many months are counted: a total
  // of 120 is 10 over twelve months but 20 over six.
  DefineCampo("MediaAtu", "double", "16,4");
  DefineCampo("aprovado", "varchar", "1");
  CriaArquivoSql("tmp", Tabela);
  IndexaSql("tmp", Tabela, "Codigo", "Codigo");
  // The products can be listed by description as well as found by code; several may share a
  // description.
  IndexaSql("tmp", Tabela, "descricao", "descricao");
}

// tempvenda: one sale header, with the venda columns of the same names, gathered by the window that merges several
// sales, service orders, orders, internal exits or production orders into one document for a single invoice.
void TGenericoDb::CriaTmpVenda(QObject*, TZConnection* Conexao) {
  // The headers chosen for merging are copied here, and the sales themselves stay as they were
  // until the merged document is written. The item lines aren't part of this table.
  const QString Tabela = NomeTabelaMaquina("tempvenda");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  // Number and company have to be read together, as in the other tables here; when sales of
  // several companies are listed, the number alone may fit more than one.
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("Data", "date");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("DescontoTotal", "double", "14,4");
  DefineCampo("AcrescimoTotal", "double", "14,4");
  DefineCampo("NF", "varchar", "25");
  DefineCampo("NFes", "varchar", "10");
  DefineCampo("Observacao", "blob");
  // "6,2" allows rates up to 9999.99 with two decimals. The commission's amount, in the next
  // column, has four decimals, since a rate applied to a price rarely ends on a cent.
  DefineCampo("Comissao", "double", "6,2");
  DefineCampo("VlComissao", "double", "12,4");
  DefineCampo("Placa", "varchar", "25");
  DefineCampo("Frete", "double", "14,4");
  // "10,4" leaves six digits before the point, the largest value being 999,999.9999. It is the
  // narrowest money column of this table, so widen it before storing larger amounts.
  DefineCampo("IcmsFrete", "double", "10,4");
  DefineCampo("CupomFiscal", "varchar", "10");
  DefineCampo("Serie", "varchar", "5");
  DefineCampo("modelo", "varchar", "2");
  DefineCampo("Natureza", "varchar", "5");
  DefineCampo("Destinatario", "varchar", "60");
  DefineCampo("operador", "varchar", "40");
  DefineCampo("emissao", "datetime");
  DefineCampo("NumeroFabricacao", "varchar", "20");
  DefineCampo("importacao", "double", "14,4");
  // The tax bases and taxes have the same size as in tempvendadet, so the sum of the items can be
  // compared with the header without a difference from rounding to fewer decimals.
  DefineCampo("ValorBCIcms", "double", "16,4");
  DefineCampo("ValorIcms", "double", "16,4");
  DefineCampo("ValorBCIcmsST", "double", "16,4");
  DefineCampo("ValorIcmsST", "double", "16,4");
  CriaArquivoSql("tmp", Tabela);
}

// tempvendadet: one item line of the document being printed, with the vendadet columns of the same names plus the
// document's date, customer, title, phone and situation, the product's picture or its file path and the freight share.
// The lot holds the product's group (30) that the remaining-of-sale note orders its lines by.
void TGenericoDb::CriaTmpVendaDet(QObject*, TZConnection* Conexao) {
  // The table holds what a print needs, line by line: document data such as date and customer is
  // repeated on each item, so the report can read a single table. A change to the document after
  // this copy isn't seen by the print.
  const QString Tabela = NomeTabelaMaquina("tempvendadet");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("PrecoVenda", "double", "16,4");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  DefineCampo("ICMS", "double", "16,4");
  DefineCampo("IcmsSubstituicao", "double", "16,4");
  // Seven decimals instead of four. This margin multiplies a tax base, and rounding it to four
  // would show in the tax of a large amount. Nine digits remain before the point.
  DefineCampo("Mva", "double", "16,7");
  DefineCampo("LucroPresumido", "double", "16,4");
  DefineCampo("IPI", "double", "16,4");
  DefineCampo("VLIPI", "double", "16,4");
  // pDevol and vIPIDevol carry the names that the NF-e layout gives to the percentage returned and
  // the returned IPI. They have two decimals, unlike the four of the other amounts here.
  DefineCampo("pDevol", "double", "16,2");
  DefineCampo("vIPIDevol", "double", "16,2");
  DefineCampo("ipicst", "varchar", "4");
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("QtdeRelacionada", "double", "16,4");
  DefineCampo("Desconto", "double", "16,4");
  // The discount is held twice, in Desconto and in VlDesconto, and the surcharge likewise. They
  // are separate figures: adding both to a total would count the same reduction twice.
  DefineCampo("VlDesconto", "double", "16,4");
  DefineCampo("Acrescimo", "double", "16,4");
  DefineCampo("VlAcrescimo", "double", "16,4");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("SitTrib", "varchar", "4");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("Comissao", "double", "16,4");
  DefineCampo("VlComissao", "double", "16,4");
  DefineCampo("Detalhada", "blob");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("Converte", "varchar", "1");
  DefineCampo("Lote", "varchar", "30");
  DefineCampo("Data", "date");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("Titulo", "varchar", "30");
  DefineCampo("Telefone", "varchar", "20");
  DefineCampo("Situacao", "varchar", "30");
  DefineCampo("Natureza", "varchar", "5");
  DefineCampo("ReducaoBase", "double", "16,4");
  DefineCampo("ClassificacaoFiscal", "varchar", "10");
  // A picture easily exceeds the 64 KB of a plain blob, hence the longblob. The next column can
  // hold a file path in its place, so a long print need not carry each picture in the table.
  DefineCampo("FotoProduto", "longblob");
  DefineCampo("LocalFotoProduto", "varchar", "150");
  DefineCampo("ValorBCIcms", "double", "16,4");
  DefineCampo("ValorIcms", "double", "16,4");
  DefineCampo("ValorBCIcmsST", "double", "16,4");
  DefineCampo("ValorIcmsST", "double", "16,4");
  DefineCampo("valorfrete", "double", "16,4");
  CriaArquivoSql("tmp", Tabela);
  // The items of a document are found by number and company together. Several items share the
  // pair, so it leads to a group of rows and not to one.
  IndexaSql("tmp", Tabela, "NumEmp", "Numero,Empresa");
}

// tempdetalhe: one product line for a label batch or a document print.
void TGenericoDb::CriaTmpDetalhe(QObject*, TZConnection* Conexao) {
  // Label batches and document prints use the same table on a workstation, so starting one
  // discards the lines of the other.
  const QString Tabela = NomeTabelaMaquina("tempdetalhe");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("PrecoVenda", "double", "16,4");
  // The several prices lie side by side because a label can show more than one, such as a normal
  // and a promotional price. Which of them is printed is up to the label's layout.
  DefineCampo("PrecoUnitario", "double", "16,4");
  DefineCampo("PrecoPromocao", "double", "16,4");
  DefineCampo("PrecoRevenda", "double", "16,4");
  DefineCampo("PrecoPromocaoRevenda", "double", "16,4");
  DefineCampo("ICMS", "double", "16,4");
  DefineCampo("IPI", "double", "16,4");
  DefineCampo("VLIPI", "double", "16,4");
  DefineCampo("pDevol", "double", "16,2");
  DefineCampo("vIPIDevol", "double", "16,2");
  DefineCampo("ipicst", "varchar", "4");
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("Desconto", "double", "16,4");
  DefineCampo("VlDesconto", "double", "16,4");
  DefineCampo("Acrescimo", "double", "16,4");
  // The margin has seven decimals here as in tempvendadet, so it can be copied from there
  // unchanged.
  DefineCampo("mva", "double", "16,7");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("SitTrib", "varchar", "4");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("ClassificacaoFiscal", "varchar", "15");
  DefineCampo("Detalhada", "blob");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  DefineCampo("ReducaoBase", "double", "16,4");
  // The lot has 10 characters here but 30 in tempvendadet, where it also serves for the group. A
  // value copied from there may not fit; the group has its own column further down.
  DefineCampo("Lote", "varchar", "10");
  DefineCampo("Local", "varchar", "15");
  DefineCampo("Fantasia", "varchar", "70");
  DefineCampo("extra1", "varchar", "70");
  DefineCampo("extra2", "varchar", "70");
  DefineCampo("extra3", "varchar", "70");
  DefineCampo("gradedesc1", "varchar", "70");
  DefineCampo("gradedesc2", "varchar", "70");
  DefineCampo("grupo", "varchar", "70");
  CriaArquivoSql("tmp", Tabela);
}

// tempcodbarra: one row of a label sheet with up to seven labels side by side;
// each label's text as long as the product's (and the batch's) text, whole.
void TGenericoDb::CriaTmpCodBarra(QObject*, TZConnection* Conexao) {
  // A row of this table is a row of the sheet, not a product. With three labels across, eight
  // labels take three rows, and the last row has its third label empty. Labels must therefore be
  // written across the columns before a new row is started.
  const QString Tabela = NomeTabelaMaquina("tempcodbarra");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  // The columns of one label don't share one way of numbering. Code, description, price, maker and
  // place end in a digit, while trade name, extra texts, group and grid texts end in a letter:
  // label 3 is Cod3, Preco3 and Local3, but FantasiaC and extra1C.
  DefineCampo("Cod1", "varchar", "22");
  DefineCampo("Descricao1", "varchar", "80");
  DefineCampo("Preco1", "double", "16,4");
  // Further prices of the same label have a small letter after the number. These letters have
  // nothing to do with the capitals that tell the labels apart: Preco2a belongs to label 2,
  // FantasiaA to label 1.
  DefineCampo("Preco1a", "double", "16,4");
  DefineCampo("Preco1b", "double", "16,4");
  DefineCampo("Preco1c", "double", "16,4");
  DefineCampo("Fab1", "varchar", "22");
  DefineCampo("Local1", "varchar", "15");
  DefineCampo("FantasiaA", "varchar", "70");
  DefineCampo("extra1A", "varchar", "70");
  DefineCampo("extra2A", "varchar", "70");
  DefineCampo("extra3A", "varchar", "70");
  DefineCampo("grupoA", "varchar", "70");
  DefineCampo("gradeDesc1A", "varchar", "70");
  DefineCampo("gradeDesc2A", "varchar", "70");
  // The first label's three prices have no number; the others run from 2 to 7. Code that builds
  // the name has to leave the number out for label 1, as PrecoPromocao1 doesn't exist. They are
  // defined together here, away from the other columns of their labels.
  DefineCampo("PrecoPromocao", "double", "16,4");
  DefineCampo("PrecoRevenda", "double", "16,4");
  DefineCampo("PrecoPromocaoRevenda", "double", "16,4");
  DefineCampo("PrecoPromocao2", "double", "16,4");
  DefineCampo("PrecoRevenda2", "double", "16,4");
  DefineCampo("PrecoPromocaoRevenda2", "double", "16,4");
  DefineCampo("PrecoPromocao3", "double", "16,4");
  DefineCampo("PrecoRevenda3", "double", "16,4");
  DefineCampo("PrecoPromocaoRevenda3", "double", "16,4");
  DefineCampo("PrecoPromocao4", "double", "16,4");
  DefineCampo("PrecoRevenda4", "double", "16,4");
  DefineCampo("PrecoPromocaoRevenda4", "double", "16,4");
  DefineCampo("PrecoPromocao5", "double", "16,4");
  DefineCampo("PrecoRevenda5", "double", "16,4");
  DefineCampo("PrecoPromocaoRevenda5", "double", "16,4");
  DefineCampo("PrecoPromocao6", "double", "16,4");
  DefineCampo("PrecoRevenda6", "double", "16,4");
  DefineCampo("PrecoPromocaoRevenda6", "double", "16,4");
  DefineCampo("PrecoPromocao7", "double", "16,4");
  DefineCampo("PrecoRevenda7", "double", "16,4");
  DefineCampo("PrecoPromocaoRevenda7", "double", "16,4");
  DefineCampo("Cod2", "varchar", "22");
  DefineCampo("Descricao2", "varchar", "80");
  DefineCampo("Preco2", "double", "16,4");
  DefineCampo("Preco2a", "double", "16,4");
  DefineCampo("Preco2b", "double", "16,4");
  DefineCampo("Preco2c", "double", "16,4");
  DefineCampo("Fab2", "varchar", "22");
  DefineCampo("Local2", "varchar", "15");
  DefineCampo("FantasiaB", "varchar", "70");
  DefineCampo("extra1B", "varchar", "70");
  DefineCampo("extra2B", "varchar", "70");
  DefineCampo("extra3B", "varchar", "70");
  DefineCampo("grupoB", "varchar", "70");
  DefineCampo("gradeDesc1B", "varchar", "70");
  DefineCampo("gradeDesc2B", "varchar", "70");
  DefineCampo("Cod3", "varchar", "22");
  DefineCampo("Descricao3", "varchar", "80");
  DefineCampo("Preco3", "double", "16,4");
  DefineCampo("Preco3a", "double", "16,4");
  DefineCampo("Preco3b", "double", "16,4");
  DefineCampo("Preco3c", "double", "16,4");
  DefineCampo("Fab3", "varchar", "22");
  DefineCampo("Local3", "varchar", "15");
  DefineCampo("FantasiaC", "varchar", "70");
  DefineCampo("extra1C", "varchar", "70");
  DefineCampo("extra2C", "varchar", "70");
  DefineCampo("extra3C", "varchar", "70");
  DefineCampo("grupoC", "varchar", "70");
  DefineCampo("gradeDesc1C", "varchar", "70");
  DefineCampo("gradeDesc2C", "varchar", "70");
  DefineCampo("Cod4", "varchar", "22");
  DefineCampo("Descricao4", "varchar", "80");
  DefineCampo("Preco4", "double", "16,4");
  DefineCampo("Preco4a", "double", "16,4");
  DefineCampo("Preco4b", "double", "16,4");
  DefineCampo("Preco4c", "double", "16,4");
  DefineCampo("Fab4", "varchar", "22");
  DefineCampo("Local4", "varchar", "15");
  DefineCampo("FantasiaD", "varchar", "70");
  DefineCampo("extra1D", "varchar", "70");
  DefineCampo("extra2D", "varchar", "70");
  DefineCampo("extra3D", "varchar", "70");
  DefineCampo("grupoD", "varchar", "70");
  DefineCampo("gradeDesc1D", "varchar", "70");
  DefineCampo("gradeDesc2D", "varchar", "70");
  // Labels 5, 6 and 7 have fewer texts than the first four: there is no extra3, grupo or gradeDesc
  // column with the letters E, F or G. A layout that prints those texts can have at most four
  // labels across.
  DefineCampo("Cod5", "varchar", "22");
  DefineCampo("Descricao5", "varchar", "80");
  DefineCampo("Preco5", "double", "16,4");
  DefineCampo("Preco5a", "double", "16,4");
  DefineCampo("Preco5b", "double", "16,4");
  DefineCampo("Preco5c", "double", "16,4");
  DefineCampo("Fab5", "varchar", "22");
  DefineCampo("Local5", "varchar", "15");
  DefineCampo("FantasiaE", "varchar", "70");
  DefineCampo("extra1E", "varchar", "70");
  DefineCampo("extra2E", "varchar", "70");
  DefineCampo("Cod6", "varchar", "22");
  DefineCampo("Descricao6", "varchar", "80");
  DefineCampo("Preco6", "double", "16,4");
  DefineCampo("Preco6a", "double", "16,4");
  DefineCampo("Preco6b", "double", "16,4");
  DefineCampo("Preco6c", "double", "16,4");
  DefineCampo("Fab6", "varchar", "22");
  DefineCampo("Local6", "varchar", "15");
  DefineCampo("FantasiaF", "varchar", "70");
  DefineCampo("extra1F", "varchar", "70");
  DefineCampo("extra2F", "varchar", "70");
  DefineCampo("Cod7", "varchar", "22");
  DefineCampo("Descricao7", "varchar", "80");
  // The seventh label has this single price, without the a, b and c that labels 1 to 6 have.
  DefineCampo("Preco7", "double", "16,4");
  DefineCampo("Fab7", "varchar", "22");
  DefineCampo("Local7", "varchar", "15");
  DefineCampo("FantasiaG", "varchar", "70");
  DefineCampo("extra1G", "varchar", "70");
  DefineCampo("extra2G", "varchar", "70");
  CriaArquivoSql("tmp", Tabela);
}

// tempetiqueta: one row of mailing labels.
void TGenericoDb::CriaTmpEtiqueta(QObject*, TZConnection* Conexao) {
  // Here too a row stands for a row of the sheet. Each label is one finished block of text, so
  // name and address are put together before they are written and can't be sorted by afterwards.
  const QString Tabela = NomeTabelaMaquina("tempetiqueta");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Tipo", "varchar", "10");
  // There is room for six labels across, in blobs because an address has several lines. Filled
  // from left to right, eight addresses take two rows and leave Etiqueta3 to Etiqueta6 of the
  // second empty.
  DefineCampo("Etiqueta1", "blob");
  DefineCampo("Etiqueta2", "blob");
  DefineCampo("Etiqueta3", "blob");
  DefineCampo("Etiqueta4", "blob");
  DefineCampo("Etiqueta5", "blob");
  DefineCampo("Etiqueta6", "blob");
  CriaArquivoSql("tmp", Tabela);
}

// tempserial: one serial number typed for an item of the sale in progress.
void TGenericoDb::CriaTmpSerialTmp(QObject*, TZConnection* Conexao) {
  // The serial numbers wait here until the sale is saved. The routine belongs at the start of a
  // sale: called in the middle of one, it throws away the numbers already typed.
  const QString Tabela = NomeTabelaMaquina("tempserial");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("lancado", "varchar", "1");
  // The quantity is a whole number, where the other item tables allow decimals: a piece with a
  // serial number can't be sold in part.
  DefineCampo("qtde", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("registro", "int");
  CriaArquivoSql("tmp", Tabela);
}

// tempkit: one kit offered by the kit window TKitTmpForm: kit code, description and value.
void TGenericoDb::CriaTmpKitTmp(QObject*, TZConnection* Conexao) {
  // The window lists the kits with their value from this copy. What a kit is made of isn't held
  // here, only its code to find it by.
  const QString Tabela = NomeTabelaMaquina("tempkit");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("KitCodigo", "varchar", "10");
  DefineCampo("Descricao", "varchar", "30");
  DefineCampo("Valor", "double", "16,4");
  CriaArquivoSql("tmp", Tabela);
}

// tempvidro: one glass piece measured for a movement in the glass-cutting window TVidracaria: quantity, product code
// and description, height and width, the sizes to cut and to charge, unit price, base and total.
void TGenericoDb::CriaTmpVidro(QObject*, TZConnection* Conexao) {
  // The pieces belong to the movement being measured, so the table is made anew before the next
  // one; otherwise its pieces would be added to the new total.
  const QString Tabela = NomeTabelaMaquina("tempvidro");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("Altura", "double", "16,4");
  DefineCampo("Largura", "double", "16,4");
  // The size to cut and the size to charge are separate because glass is often charged by
  // rounded-up measures. Replacing one by the other would give either a wrong piece or a wrong
  // price.
  DefineCampo("Cortar", "double", "16,4");
  DefineCampo("Cobrar", "double", "16,4");
  DefineCampo("Unitario", "double", "16,4");
  DefineCampo("Base", "double", "16,4");
  DefineCampo("Total", "double", "16,4");
  CriaArquivoSql("tmp", Tabela);
}

// tempprod: one item of a production order.
void TGenericoDb::CriaTmpProdTmp(QObject*, TZConnection* Conexao) {
  // The items are worked on here before they go to the order. Date, customer and company are
  // repeated on each item, so a print can read them from this table alone.
  const QString Tabela = NomeTabelaMaquina("tempprod");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  // The item's number is text of six characters. Unless it is padded with zeros it sorts as text,
  // with "10" before "2".
  DefineCampo("Item", "varchar", "6");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("Data", "date");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("Detalhada", "blob");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("DataEntrega", "datetime");
  // Delivery and completion carry a time, while Data has only the day; comparing them with Data
  // needs the time cut off.
  DefineCampo("DataConclusao", "datetime");
  DefineCampo("ProducaoHora", "double", "16,4");
  DefineCampo("Ipi", "double", "16,4");
  DefineCampo("Icms", "double", "16,4");
  DefineCampo("PrecoVenda", "double", "16,4");
  DefineCampo("PrecoCusto", "double", "16,4");
  DefineCampo("Desconto", "double", "16,4");
  DefineCampo("Acrescimo", "double", "16,4");
  DefineCampo("Total", "double", "16,4");
  // Twelve free features with two-digit numbers, so the names from Caracteristica01 to
  // Caracteristica12 can be built in a loop with a padded number. Each takes 20 characters.
  DefineCampo("Caracteristica01", "varchar", "20");
  DefineCampo("Caracteristica02", "varchar", "20");
  DefineCampo("Caracteristica03", "varchar", "20");
  DefineCampo("Caracteristica04", "varchar", "20");
  DefineCampo("Caracteristica05", "varchar", "20");
  DefineCampo("Caracteristica06", "varchar", "20");
  DefineCampo("Caracteristica07", "varchar", "20");
  DefineCampo("Caracteristica08", "varchar", "20");
  DefineCampo("Caracteristica09", "varchar", "20");
  DefineCampo("Caracteristica10", "varchar", "20");
  DefineCampo("Caracteristica11", "varchar", "20");
  DefineCampo("Caracteristica12", "varchar", "20");
  DefineCampo("Marca", "varchar", "1");
  DefineCampo("Titulo", "varchar", "60");
  DefineCampo("Cliente", "varchar", "60");
  CriaArquivoSql("tmp", Tabela);
}

// tempmatprima: one raw material of a production item.
void TGenericoDb::CriaTmpMatPrimaTmp(QObject*, TZConnection* Conexao) {
  // Item, Empresa and Numero have the same lengths as in tempprod, so a material can be matched
  // with its item. That table is created by another routine: rebuilding only one of the two leaves
  // materials without items, or items without materials.
  const QString Tabela = NomeTabelaMaquina("tempmatprima");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Item", "varchar", "6");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("CodigoRelacao", "varchar", "11");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Data", "date");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("Qtde", "double", "16,4");
  // The quantity for one piece stands beside the quantity for the whole item. At 2.5 per piece, an
  // item of 4 pieces needs 10; when the item's quantity changes, Qtde has to be worked out again
  // and QtdeUnitaria stays.
  DefineCampo("QtdeUnitaria", "double", "16,4");
  DefineCampo("PrecoVenda", "double", "16,4");
  DefineCampo("PrecoUnitario", "double", "16,4");
  DefineCampo("Altura", "double", "16,4");
  DefineCampo("Largura", "double", "16,4");
  // The area is stored next to height and width and doesn't follow them by itself. In metres, 1.20
  // by 0.50 gives 0.6000.
  DefineCampo("MetroQuadrado", "double", "12,4");
  DefineCampo("Observacao", "blob");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("EmpresaBaixa", "varchar", "15");
  CriaArquivoSql("tmp", Tabela);
}

// temppizza: one flavour of a pizza being composed.
void TGenericoDb::CriaTmpPizza(QObject*, TZConnection* Conexao) {
  // The flavours of one pizza are gathered here, so the table must be empty before the next pizza
  // is composed, or its flavours would be counted with the new ones.
  const QString Tabela = NomeTabelaMaquina("temppizza");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  // Slices are whole numbers and qtde has decimals. A flavour with 4 of 8 slices is a quantity of
  // 0.5000, while 1 of 3 becomes 0.3333, so the quantities of three such flavours add up to
  // 0.9999.
  DefineCampo("Fatias", "int");
  DefineCampo("qtde", "double", "16,4");
  DefineCampo("Valor", "double", "16,4");
  DefineCampo("EmpresaBaixa", "varchar", "15");
  DefineCampo("Unidade", "varchar", "3");
  // The full price is kept beside Valor, so the price can be worked out again when the slices are
  // shared out in another way.
  DefineCampo("ValorCheio", "double", "16,4");
  DefineCampo("obs", "varchar", "30");
  CriaArquivoSql("tmp", Tabela);
}

// temptermpizza: one pizza ordered at an order terminal.
void TGenericoDb::CriaTmpPizzaTerm(QObject*, TZConnection* Conexao) {
  // This table is separate from temppizza, so an order from a terminal doesn't disturb a pizza
  // being composed on the same workstation. The terminal column tells apart the orders of several
  // terminals served by it.
  const QString Tabela = NomeTabelaMaquina("temptermpizza");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("terminal", "varchar", "20");
  DefineCampo("codigo", "varchar", "11");
  // The pizza's total of slices stands with the slices of the row, so a share can be worked out
  // from one row: 2 of 8 is a quarter.
  DefineCampo("totalFatias", "int");
  DefineCampo("obscozinha", "varchar", "30");
  DefineCampo("Fatias", "int");
  DefineCampo("valor", "double", "16,4");
  CriaArquivoSql("tmp", Tabela);
}

// tempempresav: one company of the group that the logged user may see.
void TGenericoDb::CriaTmpEmpresaV(QObject*, TZConnection* Conexao) {
  // The list depends on who is logged in. After a change of user it has to be built and filled
  // again, or the new user would see the companies of the last one.
  const QString Tabela = NomeTabelaMaquina("tempempresav");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  // Fifteen characters is also the usual length of the column Empresa in these tables, so a
  // company can be matched with their rows by name. The index below serves that.
  DefineCampo("Descricao", "varchar", "15");
  DefineCampo("id_empresa", "int");
  CriaArquivoSql("tmp", Tabela);
  IndexaSql("tmp", Tabela, "Descricao", "Descricao");
}

// ventp: one reseller or seller offered in seller look-ups.
void TGenericoDb::CriaMaqVenTp(QObject*, TZConnection* Conexao) {
  // Resellers and sellers share one list here, and nothing in a row says which of the two it is.
  // Their numbers could coincide if they come from different sources, so id alone may not be
  // enough to tell them apart.
  const QString Tabela = NomeTabelaMaquina("ventp");
  ApagaTabelaTmp(Tabela);
  DefineCampo("recno", "int");
  DefineCampo("id", "int");
  DefineCampo("nome", "varchar", "60");
  CriaArquivoSql("tmp", Tabela);
}

// tempsysfun: one function of the system's function catalogue.
void TGenericoDb::CriaTmpSysFun(QObject*, TZConnection* Conexao) {
  // The catalogue is written anew, so functions that no longer exist don't linger. The index by
  // module gathers the functions of one module for a list or a tree.
  const QString Tabela = NomeTabelaMaquina("tempsysfun");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("modulo", "varchar", "40");
  DefineCampo("funcao", "varchar", "100");
  DefineCampo("familia", "varchar", "4");
  CriaArquivoSql("tmp", Tabela);
  IndexaSql("tmp", Tabela, "modulo", "modulo");
}

// temptree: one node of the operational procedures tree.
void TGenericoDb::CriaTmpTree(QObject*, TZConnection* Conexao) {
  // The tree is stored flat: each row repeats the names of the levels above it, and no row points
  // to a parent. Moving or renaming a branch therefore means changing all the rows that carry its
  // name.
  const QString Tabela = NomeTabelaMaquina("temptree");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("id_cfblob", "int");
  DefineCampo("ano", "varchar", "4");
  DefineCampo("cliente", "varchar", "60");
  DefineCampo("principal", "varchar", "100");
  DefineCampo("imagempri", "int");
  DefineCampo("secundario", "varchar", "170");
  DefineCampo("imagemsec", "int");
  DefineCampo("terciario", "varchar", "170");
  DefineCampo("imagemter", "int");
  DefineCampo("quaternario", "varchar", "170");
  DefineCampo("nome", "varchar", "80");
  DefineCampo("status", "varchar", "1");
  DefineCampo("imagem", "int");
  CriaArquivoSql("tmp", Tabela);
  IndexaSql("tmp", Tabela, "treenome", "nome");
  // Sorting by the four levels in this order puts each node next to its relatives, so the tree can
  // be built in one pass. The columns add up to 610 characters, 100 + 3 × 170; widening them
  // brings the index nearer to the database's limit for a key.
  IndexaSql("tmp", Tabela, "treeTot", "principal,secundario,terciario,quaternario");
}

// tempvelocidade: the response-time statistics of one user of the activity organizer (Apelido).
void TGenericoDb::CriaTmpVelocidade(QObject*, TZConnection* Conexao) {
  // One row per user, written anew for each calculation, so scores of different periods don't mix.
  const QString Tabela = NomeTabelaMaquina("tempvelocidade");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Apelido", "varchar", "40");
  DefineCampo("Posicao", "int", "0");
  DefineCampo("Pendente", "int", "0");
  DefineCampo("Concluido", "int", "0");
  DefineCampo("naociente", "int", "0");
  DefineCampo("Criacao", "int", "0");
  DefineCampo("Pontuacao", "int", "0");
  // The percentages go with the counts above. With 3 of 4 activities done, ConcluidoPer is
  // 75.0000; for a user without activities there is nothing to divide by, so that case has to be
  // handled before the row is written.
  DefineCampo("ConcluidoPer", "double", "16,4");
  DefineCampo("PendentePer", "double", "16,4");
  DefineCampo("naocientePer", "double", "16,4");
  DefineCampo("MediaGeral", "double", "16,4");
  DefineCampo("MediaCriacao", "double", "16,4");
  CriaArquivoSql("tmp", Tabela);
}

// tempmkt: one visit of the sellers' visit agenda report; the phone as long as
// the customer's and the prospect's (40).
void TGenericoDb::CriaTmpRelMkt(QObject*, TZConnection* Conexao) {
  // Customers and prospects come together in this table, with address and phone copied into the
  // row. The report then needs no look-up in either source.
  const QString Tabela = NomeTabelaMaquina("tempmkt");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("Endereco", "varchar", "60");
  DefineCampo("Bairro", "varchar", "30");
  // Although it is called Data, this column has a time. Comparing it with a plain date finds only
  // visits at midnight; one at 14:30 needs a range from that day to the next.
  DefineCampo("Data", "datetime");
  DefineCampo("Telefone", "varchar", "40");
  DefineCampo("NumeroVenda", "varchar", "10");
  DefineCampo("ValorVenda", "double", "16,4");
  DefineCampo("Qtde", "int");
  DefineCampo("Observacao", "blob");
  CriaArquivoSql("tmp", Tabela);
}

// temptotalmkt: the totals of one seller for the same report.
void TGenericoDb::CriaTmpTotalMkt(QObject*, TZConnection* Conexao) {
  // The totals are a second table beside tempmkt, with the seller's name, 40 characters in both,
  // as the link. Both are to be rebuilt for each run, so that visits and totals cover the same
  // period.
  const QString Tabela = NomeTabelaMaquina("temptotalmkt");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("ValorVenda", "double", "16,4");
  DefineCampo("Qtde", "int");
  CriaArquivoSql("tmp", Tabela);
}

// tempimptab: one line of a generic listing of the lookup-table screen.
void TGenericoDb::CriaTmpImpTab(QObject*, TZConnection* Conexao) {
  // Listings of different lookup tables use these neutral columns, and what a column means is
  // decided by the listing that fills it. The code that writes and the layout that prints must
  // agree on the order.
  const QString Tabela = NomeTabelaMaquina("tempimptab");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  // The texts the listings pack hold whole descriptions (a product's 80
  // characters, a nature of operation's 400) beside a code.
  DefineCampo("CustoSecundario1", "varchar", "400");
  DefineCampo("CustoSecundario2", "varchar", "400");
  DefineCampo("CustoSecundario3", "varchar", "400");
  DefineCampo("CustoSecundario4", "varchar", "400");
  // The shorter texts have 100 characters, a quarter of the four columns above. A long description
  // has to go into one of those.
  DefineCampo("varstring1", "varchar", "100");
  DefineCampo("varstring2", "varchar", "100");
  DefineCampo("varstring3", "varchar", "100");
  DefineCampo("varstring4", "varchar", "100");
  DefineCampo("Vardouble1", "double", "16,4");
  DefineCampo("Vardouble2", "double", "16,4");
  DefineCampo("Vardouble3", "double", "16,4");
  DefineCampo("Vardouble4", "double", "16,4");
  CriaArquivoSql("tmp", Tabela);
}

// tempgeral: one line of a general listing. The product holds a vaccine's whole
// name and kind (80, a dash and 10), as the vaccination listing writes them.
void TGenericoDb::CriaTmpGeral(QObject*, TZConnection* Conexao) {
  // Listings of different kinds share this table, so some columns stay empty in each. Only one
  // such listing can exist at a time on a workstation.
  const QString Tabela = NomeTabelaMaquina("tempgeral");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("empresa", "varchar", "15");
  DefineCampo("Codigo", "varchar", "60");
  DefineCampo("Produto", "varchar", "91");
  DefineCampo("Produzir", "double", "16,4");
  DefineCampo("SaldoEstoque", "double", "16,4");
  DefineCampo("Documento", "varchar", "20");
  DefineCampo("NotaFiscal", "varchar", "10");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("Data", "date");
  DefineCampo("Acrescimo", "double", "16,4");
  DefineCampo("Descontos", "double", "16,4");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("Placa", "varchar", "25");
  DefineCampo("ValorServicos", "double", "16,4");
  DefineCampo("ValorProdutos", "double", "16,4");
  CriaArquivoSql("tmp", Tabela);
}

// temptabsal: one level of a salary table (nivel) with the salary of each of fifteen groups (grupo01 to grupo15).
void TGenericoDb::CriaTmpTabelaSalario(QObject*, TZConnection* Conexao) {
  // A level is a row and a group is a column, the way the salary table is printed. A sixteenth
  // group would need a new column, a new level just a row.
  const QString Tabela = NomeTabelaMaquina("temptabsal");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  // The level is two characters of text. Written without a leading zero, level "10" would sort
  // before level "2".
  DefineCampo("nivel", "varchar", "2");
  DefineCampo("grupo01", "double", "16,4");
  DefineCampo("grupo02", "double", "16,4");
  DefineCampo("grupo03", "double", "16,4");
  DefineCampo("grupo04", "double", "16,4");
  DefineCampo("grupo05", "double", "16,4");
  DefineCampo("grupo06", "double", "16,4");
  DefineCampo("grupo07", "double", "16,4");
  DefineCampo("grupo08", "double", "16,4");
  DefineCampo("grupo09", "double", "16,4");
  DefineCampo("grupo10", "double", "16,4");
  DefineCampo("grupo11", "double", "16,4");
  DefineCampo("grupo12", "double", "16,4");
  DefineCampo("grupo13", "double", "16,4");
  DefineCampo("grupo14", "double", "16,4");
  DefineCampo("grupo15", "double", "16,4");
  CriaArquivoSql("tmp", Tabela);
}

// temptexto: two free texts of 200 characters.
void TGenericoDb::CriaTmpTexto(QObject*, TZConnection* Conexao) {
  // The two texts have no key besides Recno, so rows can only be told apart by it or by their
  // content.
  const QString Tabela = NomeTabelaMaquina("temptexto");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Dados1", "varchar", "200");
  DefineCampo("Dados2", "varchar", "200");
  CriaArquivoSql("tmp", Tabela);
}

// tempdiasemana: a date and the name of its weekday.
void TGenericoDb::CriaTmpDiaSemana(QObject*, TZConnection* Conexao) {
  // The weekday's name is stored ready for printing. It is a copy that doesn't follow the date:
  // whoever changes Data has to write DiaSemana again.
  const QString Tabela = NomeTabelaMaquina("tempdiasemana");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Data", "date");
  DefineCampo("DiaSemana", "varchar", "20");
  CriaArquivoSql("tmp", Tabela);
}

// tempicexe: one scheduled activity being executed.
void TGenericoDb::CriaTmpIcExecutando(QObject*, TZConnection* Conexao) {
  const QString Tabela = NomeTabelaMaquina("tempicexe");
  ApagaTabelaTmp(Tabela);
  // The columns come from a shared routine, so a change there also changes this table. It has to
  // run between the drop and the creation, like the single definitions elsewhere, because it fills
  // the same pending list.
  CamposIcExecutado();
  CriaArquivoSql("tmp", Tabela);
}

// tempresumorevenda: the summary of one reseller over a period.
void TGenericoDb::CriaTmpResumoRevenda(QObject*, TZConnection* Conexao) {
  // One row per reseller holds figures for the whole period. The period itself isn't stored, so
  // the report has to keep it elsewhere, and a new period needs a new table.
  const QString Tabela = NomeTabelaMaquina("tempresumorevenda");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Fantasia", "varchar", "60");
  DefineCampo("Inclusao", "datetime");
  // This is text of 20 characters, fit for showing a length of time in words; sorting resellers by
  // age should use Inclusao.
  DefineCampo("tempo", "varchar", "20");
  DefineCampo("receitacontratoadesao", "double", "16,4");
  DefineCampo("receitacontratovenda", "double", "16,4");
  DefineCampo("receitacontratototal", "double", "16,4");
  DefineCampo("receitacontratorecebidoperiodo", "double", "16,4");
  DefineCampo("receitavendarecebidoperiodo", "double", "16,4");
  DefineCampo("receitaadesaorecebidoperiodo", "double", "16,4");
  DefineCampo("receitaextraperiodo", "double", "16,4");
  DefineCampo("comissaoperiodo", "double", "16,4");
  DefineCampo("despesasperiodo", "double", "16,4");
  // Gross and net totals are stored beside the parts they come from, commission and expenses
  // included. A change to one of the parts leaves the totals as they were until they are written
  // again.
  DefineCampo("totalbruto", "double", "16,4");
  DefineCampo("totalliquido", "double", "16,4");
  CriaArquivoSql("tmp", Tabela);
}

// tempagenda: one appointment of a clinic agenda.
void TGenericoDb::CriaTmpAgendaTmp(QObject*, TZConnection* Conexao) {
  // The appointments are copies for this workstation. A booking made elsewhere after the copy
  // doesn't show until the table is built again.
  const QString Tabela = NomeTabelaMaquina("tempagenda");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Dentista", "varchar", "50");
  DefineCampo("Atendente", "varchar", "40");
  // The moment is stored three times, whole, as date and as time. This allows a filter by day and
  // an order by hour without taking DataHora apart, as long as the three are written together.
  DefineCampo("DataHora", "datetime");
  DefineCampo("Data", "date");
  DefineCampo("Hora", "time");
  DefineCampo("Motivo", "varchar", "30");
  DefineCampo("Telefone", "varchar", "40");
  DefineCampo("Paciente", "varchar", "60");
  DefineCampo("Servico", "varchar", "60");
  DefineCampo("Retorno", "varchar", "60");
  DefineCampo("Observacao", "varchar", "100");
  // From here on come six pairs of who and when: generated, booked, confirmed, arrived, started
  // and concluded. An appointment gets them step by step, so the later pairs stay empty until
  // their step is reached, which also shows how far it has come.
  DefineCampo("QuemGerou", "varchar", "20");
  DefineCampo("DataHoraGerou", "datetime");
  DefineCampo("QuemMarcou", "varchar", "20");
  DefineCampo("DataHoraMarcou", "datetime");
  DefineCampo("QuemConfirmou", "varchar", "20");
  DefineCampo("DataHoraConfirmado", "datetime");
  DefineCampo("QuemConfirmouChegada", "varchar", "20");
  DefineCampo("DataHoraChegada", "datetime");
  DefineCampo("QuemIniciouAtendimento", "varchar", "20");
  DefineCampo("DataHoraAtendimento", "datetime");
  DefineCampo("QuemFezConclusao", "varchar", "20");
  DefineCampo("DataHoraConclusao", "datetime");
  DefineCampo("Livre", "blob");
  DefineCampo("Empresa", "varchar", "15");
  CriaArquivoSql("tmp", Tabela);
}

// tempradio: one finding of a dental X-ray report.
void TGenericoDb::CriaTmpRadioTmp(QObject*, TZConnection* Conexao) {
  // One row per finding, with the teeth it applies to listed in one text. Finding all the findings
  // of one tooth means searching inside that text, and "1" would also match "18".
  const QString Tabela = NomeTabelaMaquina("tempradio");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Ocorrencia", "varchar", "60");
  DefineCampo("Dentes", "varchar", "200");
  DefineCampo("Simbolo", "blob");
  // The symbol itself is a blob in the column above; this is a single character beside it.
  DefineCampo("Desenho", "char", "1");
  DefineCampo("Descontos", "double", "14,4");
  DefineCampo("Total", "double", "14,4");
  CriaArquivoSql("tmp", Tabela);
}

// temp61: one summary of the Sintegra record type 61.
void TGenericoDb::CriaTmpSint61(QObject*, TZConnection* Conexao) {
  // Each row is a summary over a range of documents, not a single one. The summaries are worked
  // out again for each file, so the table starts empty.
  const QString Tabela = NomeTabelaMaquina("temp61");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Emissao", "date");
  // First and last number mark the range that a row sums up. Six characters is the width of these
  // fields in the record. Text compares character by character, so finding the lowest and highest
  // number is only right with leading zeros: "000009" is before "000010", but "10" is before "9".
  DefineCampo("NumeroInicial", "varchar", "6");
  DefineCampo("NumeroFinal", "varchar", "6");
  DefineCampo("Total", "double", "14,4");
  DefineCampo("Base", "double", "14,4");
  DefineCampo("ValorImposto", "double", "14,4");
  DefineCampo("Isencao", "double", "14,4");
  DefineCampo("Outras", "double", "14,4");
  DefineCampo("Aliquota", "double", "14,4");
  CriaArquivoSql("tmp", Tabela);
}

// temp61r: one product summary of the Sintegra record type 61R: company, issue date, product code, quantity, value, tax
// base and rate.
void TGenericoDb::CriaTmpSint61R(QObject*, TZConnection* Conexao) {
  // This goes by product where temp61 goes by range of documents. The two summaries cover the same
  // sales from different sides and are rebuilt by separate calls, so they should be made for the
  // same period.
  const QString Tabela = NomeTabelaMaquina("temp61r");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Emissao", "date");
  // The product code has 14 characters, the width of this field in the record, and so more than
  // the 11 given to a code in most of the item tables.
  DefineCampo("CodigoProduto", "varchar", "14");
  DefineCampo("QtdeProduto", "double", "14,4");
  DefineCampo("ValorProduto", "double", "14,4");
  DefineCampo("Base", "double", "14,4");
  DefineCampo("Aliquota", "double", "14,4");
  CriaArquivoSql("tmp", Tabela);
}

// tempsintegra: a record type code of two characters, a date and a CNPJ held as a number.
void TGenericoDb::CriaTmpSintegra(QObject*, TZConnection* Conexao) {
  const QString Tabela = NomeTabelaMaquina("tempsintegra");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Tipo", "varchar", "2");
  DefineCampo("Data", "date");
  DefineCampo("CGC", "double", "16,4");
  CriaArquivoSql("tmp", Tabela);
  // Rows are read by record type and, within it, by date, which is the order of the index. A
  // search by date alone gets no help from it, because the type comes first.
  IndexaSql("tmp", Tabela, "TipoData", "Tipo,Data");
}

// templmpcompra: one fuel purchase for the fuel movement book (LMC).
void TGenericoDb::CriaTmpLmpCompra(QObject*, TZConnection* Conexao) {
  // Purchases and sales of fuel lie in two tables with almost the same columns; only the other
  // party differs, issuer here and recipient there. Each has its own routine and must be emptied
  // for each book.
  const QString Tabela = NomeTabelaMaquina("templmpcompra");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("NotaFiscal", "varchar", "15");
  DefineCampo("Data", "date");
  DefineCampo("Emitente", "varchar", "90");
  // "12,4" leaves eight digits before the point, so a quantity can go up to 99,999,999.9999. The
  // day's page in templmc uses the same size.
  DefineCampo("Quantidade", "double", "12,4");
  CriaArquivoSql("tmp", Tabela);
}

// templmpvenda: one fuel sale for the fuel movement book.
void TGenericoDb::CriaTmpLmpVenda(QObject*, TZConnection* Conexao) {
  // This mirrors templmpcompra, with the recipient in place of the issuer. Keep the lengths of the
  // two in step, so that one report layout can print both.
  const QString Tabela = NomeTabelaMaquina("templmpvenda");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("NotaFiscal", "varchar", "15");
  DefineCampo("Data", "date");
  DefineCampo("Destinatario", "varchar", "90");
  DefineCampo("Quantidade", "double", "12,4");
  CriaArquivoSql("tmp", Tabela);
}

// templmc: one day of one product in the fuel movement book.
void TGenericoDb::CriaTmpLmc(QObject*, TZConnection* Conexao) {
  // A page of the book is one row, and the pages follow each other: the closing stock of one day
  // is the opening stock of the next. A corrected day therefore affects the days after it.
  const QString Tabela = NomeTabelaMaquina("templmc");
  ApagaTabelaTmp(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Produto", "varchar", "30");
  DefineCampo("Pagina", "int");
  DefineCampo("Data", "date");
  // The blobs take text of free length for the printed page, and the number columns beside them
  // hold the totals to calculate with: EstoqueAbertura goes with TotalAbertura, VolumeRecebido
  // with TotalRecebido.
  DefineCampo("EstoqueAbertura", "blob");
  DefineCampo("TotalAbertura", "double", "12,4");
  DefineCampo("VolumeRecebido", "blob");
  DefineCampo("VolumeRecebidoTotal", "blob");
  DefineCampo("TotalRecebido", "double", "12,4");
  DefineCampo("VolumeDisponivel", "double", "12,4");
  DefineCampo("ValorVendaDia", "double", "12,4");
  DefineCampo("ValorLitrosVendaDia", "double", "12,4");
  DefineCampo("EstoqueEscritural", "double", "12,4");
  DefineCampo("EstoqueFechamento", "double", "12,4");
  // Losses and surpluses have separate columns, so neither needs a sign. A day whose measured
  // stock is 5 below the expected one has 5 in Perdas, and one that is 5 above has 5 in Sobras.
  DefineCampo("Perdas", "double", "12,4");
  DefineCampo("Sobras", "double", "12,4");
  DefineCampo("Acumulado", "double", "12,4");
  DefineCampo("Observacoes", "blob");
  DefineCampo("FechamentoFisico", "blob");
  DefineCampo("Total", "double", "12,4");
  CriaArquivoSql("tmp", Tabela);
}

// tabletpizza: one pizza part ordered from a tablet.
void TGenericoDb::CriaTmpTabletPizza(QObject*, TZConnection* Conexao) {
  // No workstation name is formed and nothing is dropped here, unlike in the routines above. The
  // table is shared by the tablets and the program, and a drop would remove parts of orders other
  // devices have just sent.
  DefineCampo("Recno", "int");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("garcom", "varchar", "40");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("qtde", "double", "16,4");
  DefineCampo("Valor", "double", "16,4");
  // One character tells the parts of an order apart. Together with customer and waiter it shows
  // which flavours belong to the same pizza, so the parts of two pizzas must not carry the same
  // value.
  DefineCampo("sequencia", "varchar", "1");
  DefineCampo("obs", "varchar", "100");
  // The plain name is passed on, so each caller reaches the same table whatever machine it runs
  // on. With a name per workstation, a tablet's rows would not be seen by the others.
  CriaArquivoSql("tmp", "tabletpizza");
}

// solicitacaotablet: one request sent from a restaurant tablet.
void TGenericoDb::CriaTmpSolicitacaoTablet(QObject*, TZConnection* Conexao) {
  // This is a shared table too, without a drop: requests not yet handled must outlive the start of
  // another workstation. The rows therefore have to be removed by the code that handles them.
  DefineCampo("Recno", "int");
  DefineCampo("empresa", "varchar", "15");
  DefineCampo("tablet", "varchar", "60");
  DefineCampo("mesa", "varchar", "6");
  // A second table number is only needed by a request that concerns two tables, such as a move
  // from one to the other; tarefa says what is asked for.
  DefineCampo("mesadestino", "varchar", "6");
  DefineCampo("id_cliente", "int");
  DefineCampo("codigo", "varchar", "11");
  DefineCampo("tarefa", "varchar", "30");
  DefineCampo("qtde", "double", "16,4");
  DefineCampo("garcom", "varchar", "40");
  DefineCampo("registro", "varchar", "20");
  DefineCampo("Observacao", "blob");
  // Capture time and the time the answer was read mark the two ends of a request. While captura is
  // empty nobody has taken it up, and with an answer but no lidomsnretorno the tablet still has
  // something to show. The columns work as a state, so they should be set in this order.
  DefineCampo("captura", "datetime");
  DefineCampo("mensagemretorno", "blob");
  DefineCampo("lidomsnretorno", "datetime");
  // As with tabletpizza, the fixed name makes the table common to all devices. Changes to its
  // columns concern the tablets as well as this program, and they don't arrive by a simple drop
  // and rebuild as in the tables per workstation.
  CriaArquivoSql("tmp", "solicitacaotablet");
}
