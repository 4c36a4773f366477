// Table routines. Payables and receivables, accounts, banks, result centres and collection.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"

using namespace kvschema;

// Both indexes start with tipo and then a date, so they serve queries that fix the type and give a
// date range; a query without tipo cannot use them well. CriaRecPag calls this only after
// CriaArquivoSql, since the server refuses an index on a column that does not exist yet.
void TGenericoDb::IndexaRecPagDre(TZConnection* Conexao) {
  // The due-date index ends in valorprevisto, the payment-date one in valorreal. With the amount
  // held in the index itself, a sum by company, entry type and result centre can be answered
  // without reading the rows of recpag.
  IndexaSql("rede", "recpag", "drevencimento", "tipo,datavencimento,empresa,tipolancamento,custoprincipal,valorprevisto",
            Conexao);
  IndexaSql("rede", "recpag", "drepagamento", "tipo,datapagamento,empresa,tipolancamento,custoprincipal,valorreal",
            Conexao);
}

// DocumentoAuxiliar leads, so a search by it alone also uses this index, while a search by
// TipoLancamento alone does not.
void TGenericoDb::IndexaRecPagGrupo(TZConnection* Conexao) {
  IndexaSql("rede", "recpag", "RecPagGrupo", "DocumentoAuxiliar,TipoLancamento", Conexao);
}

// recpag: one payable, receivable, commission or written-off amount.
void TGenericoDb::CriaRecPag(QObject*, TZConnection* Conexao) {
  // Recno is the row's own counter in this table. id_RecPag is the number of the entry, which
  // normally equals Recno but may differ, and which must be unique across recpag and hstconta
  // together. Code that follows an entry into the archive has to use id_RecPag, because hstconta
  // counts its own Recno.
  DefineCampo("Recno", "int");
  DefineCampo("id_RecPag", "int");
  DefineCampo("id_Empresa", "int");
  DefineCampo("id_arquivo", "varchar", "20");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Tipo", "varchar", "1");
  // Result centre, plan item, payment form, customer, company and account are each kept as an id
  // and as a name. Changing one without the other leaves the entry pointing two ways.
  DefineCampo("id_CentroResultado", "int");
  DefineCampo("CustoPrincipal", "varchar", "40");
  DefineCampo("id_PlanoConta", "int");
  DefineCampo("CustoSecundario", "varchar", "40");
  DefineCampo("Historico", "blob");
  DefineCampo("id_FormaPag", "int");
  DefineCampo("FormaPagamento", "varchar", "30");
  DefineCampo("Documento", "varchar", "20");
  DefineCampo("DataDocumento", "date");
  DefineCampo("id_Cliente", "int");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("DaTaVencimento", "date");
  // Declared as 14,4, an amount has four decimals and ten digits before them, so the largest is
  // 9999999999.9999. The copies in hstconta and recpageco use the same size, so no amount loses
  // digits on the way.
  DefineCampo("ValorPrevisto", "double", "14,4");
  DefineCampo("DataPagamento", "date");
  DefineCampo("ValorReal", "double", "14,4");
  DefineCampo("id_ContaCorrente", "int");
  DefineCampo("ClienteConta", "varchar", "20");
  DefineCampo("NumeroDocumento", "varchar", "30");
  DefineCampo("TipoLancamento", "varchar", "15");
  DefineCampo("Conciliado", "varchar", "3");
  DefineCampo("Anexado", "varchar", "5");
  DefineCampo("DataHoraAtualizado", "datetime");
  DefineCampo("id_vendedor", "int");
  DefineCampo("Operador", "varchar", "40");
  DefineCampo("id_transacao_lojakelvor", "varchar", "255");
  DefineCampo("nf", "varchar", "10");
  DefineCampo("ValorOriginal", "double", "14,4");
  DefineCampo("DataCompetencia", "date");
  DefineCampo("DocumentoAuxiliar", "varchar", "20");
  DefineCampo("DocFtp", "varchar", "20");
  DefineCampo("numeroprotocolo", "varchar", "90");
  DefineCampo("LoteConta", "varchar", "20");
  // The fields are declared before this call and the table is brought into line here, so a new
  // DefineCampo belongs above it. Indexes and data updates come after, because they name columns
  // that an older table gains only now.
  CriaArquivoSql("rede", "recpag", Conexao);
  IndexaSql("rede", "recpag", "Documento", "Documento", Conexao);
  // A search by document number alone cannot use this index, as Empresa comes first; that is why
  // Documento has one of its own as well.
  IndexaSql("rede", "recpag", "empnum", "Empresa,documento", Conexao);
  IndexaSql("rede", "recpag", "id_recpag", "id_recpag", Conexao);
  IndexaRecPagDre(Conexao);
  IndexaRecPagGrupo(Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Runs before the numbering below, so rows without a type do not use up numbers. The test is for
  // null only: a row with an empty tipo stays. Whatever saves an entry must therefore give it a
  // tipo, or the next run of this routine removes it.
  Sql("delete from recpag where tipo is null", BancoRede);
  // A null valororiginal marks an entry from before both fields were kept. Once it is filled the
  // row is no longer touched, so a later change of valorprevisto leaves the original amount as it
  // was. An entry whose valorprevisto is null too stays marked and is tried again next time.
  Sql("update recpag set valororiginal=valorprevisto,datacompetencia=datavencimento where valororiginal is null",
      BancoRede);
  // An entry without its number takes its own record number, as a new entry
  // does, unless another entry or an archived one holds it already (a number
  // drawn for an entry whose record number was taken); those left take one
  // drawn above every number held.
  // (The archive is made after this table: on a database that has none yet
  // only recpag's own numbers count.)
  const bool arquivo = TemColuna(BancoRede, "hstconta", "id_recpag");
  // For example, an unnumbered row with recno 12 becomes entry 12, unless id 12 is already held in
  // recpag or hstconta; then it waits for the next step. Two rows cannot get the same number here,
  // as recno differs in each. The select is wrapped as o because MySQL refuses to update a table
  // that a subquery names directly. The hstconta condition is added only when its column exists,
  // as the statement would fail otherwise.
  Sql(QStringLiteral("update recpag r set r.id_recpag=r.recno where (r.id_recpag is null or r.id_recpag=0) and not "
                     "exists (select 1 from (select id_recpag from recpag where id_recpag>0) o where "
                     "o.id_recpag=r.recno)") +
          (arquivo ? QStringLiteral(" and not exists (select 1 from hstconta h where h.id_recpag=r.recno)") : QString()),
      BancoRede);
  // recpag.recno is among the columns to stay above because a recno may be, or become, the id of
  // its own row. With ids up to 40 but recnos up to 55, a number such as 41 could belong to the
  // row with recno 41, so the numbers drawn must start above 55.
  NumeraCodigosVazios(BancoRede, "recpag", "id_recpag",
                      arquivo ? QStringList{"hstconta.id_recpag", "recpag.recno"} : QStringList{"recpag.recno"});
}

// hstconta: archived payables and receivables.
void TGenericoDb::CriaHstConta(QObject*, TZConnection* Conexao) {
  // The columns have the same names and sizes as those of recpag but stand in another order, for
  // instance id_arquivo is last here and fourth there. A copy between the tables must name its
  // columns, and a field added to one has to be added to the other or its value is lost on
  // archiving.
  DefineCampo("Recno", "int");
  DefineCampo("id_RecPag", "int");
  DefineCampo("id_Empresa", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("id_PlanoConta", "int");
  DefineCampo("CustoPrincipal", "varchar", "40");
  DefineCampo("id_CentroResultado", "int");
  DefineCampo("CustoSecundario", "varchar", "40");
  DefineCampo("Historico", "blob");
  DefineCampo("id_FormaPag", "int");
  DefineCampo("FormaPagamento", "varchar", "30");
  DefineCampo("Documento", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("DataDocumento", "date");
  DefineCampo("id_Cliente", "int");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("DaTaVencimento", "date");
  DefineCampo("ValorPrevisto", "double", "14,4");
  DefineCampo("DataPagamento", "date");
  DefineCampo("ValorReal", "double", "14,4");
  DefineCampo("id_ContaCorrente", "int");
  DefineCampo("ClienteConta", "varchar", "20");
  DefineCampo("NumeroDocumento", "varchar", "30");
  DefineCampo("TipoLancamento", "varchar", "15");
  DefineCampo("Conciliado", "varchar", "3");
  DefineCampo("Anexado", "varchar", "5");
  DefineCampo("DataHoraAtualizado", "datetime");
  DefineCampo("id_transacao_lojakelvor", "varchar", "255");
  DefineCampo("id_vendedor", "int");
  DefineCampo("Operador", "varchar", "40");
  DefineCampo("nf", "varchar", "10");
  DefineCampo("ValorOriginal", "double", "14,4");
  DefineCampo("DataCompetencia", "date");
  DefineCampo("DocumentoAuxiliar", "varchar", "20");
  DefineCampo("DocFtp", "varchar", "20");
  DefineCampo("numeroprotocolo", "varchar", "90");
  DefineCampo("LoteConta", "varchar", "20");
  DefineCampo("id_arquivo", "varchar", "20");
  CriaArquivoSql("rede", "hstconta", Conexao);
  IndexaSql("rede", "hstconta", "DaTaVencimento", "DaTaVencimento", Conexao);
  IndexaSql("rede", "hstconta", "DataPagamento", "DataPagamento", Conexao);
  // Besides finding an archived entry by its number, this index serves the check in CriaRecPag
  // that looks here for each candidate number, and the max(id_recpag) read below.
  IndexaSql("rede", "hstconta", "id_recpag", "id_recpag", Conexao);
  IndexaSql("rede", "hstconta", "Cliente", "Cliente", Conexao);
  IndexaSql("rede", "hstconta", "Documento", "Documento", Conexao);
  IndexaSql("rede", "hstconta", "NumeroDocumento", "NumeroDocumento", Conexao);
  // Archived entries without an identifier take one from the numbering of recpag's
  // own entries (their recno, which becomes their id_recpag): a row of recpag
  // made and removed in one transaction, so no entry of recpag, here or on
  // another node of a cluster, ever takes that number afterwards.
  // The numbering first passes every number already given, in recpag or in the
  // archive, so the numbers continue where they stood (the server keeps a higher
  // counter as it is).
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // The list is read in full before anything is changed, so the loop works on a fixed set of rows.
  // Going by recno gives the older rows the lower numbers.
  const QStringList SemNumero =
      Coluna(BancoRede, "select recno from hstconta where id_recpag is null or id_recpag=0 order by recno");
  // With nothing to number, the counter of recpag is left alone, which spares an ALTER TABLE on
  // every run.
  if (!SemNumero.isEmpty()) {
    // The higher of the two maxima counts, since archived numbers may be above those still in
    // recpag: with 120 there and 450 in the archive the counter moves to 451. An empty table gives
    // 0 through coalesce instead of null.
    const qint64 Maior =
        std::max(Valor(BancoRede, "select coalesce(max(id_recpag),0) from recpag").toLongLong(),
                 Valor(BancoRede, "select coalesce(max(id_recpag),0) from hstconta").toLongLong());
    // This stands outside the transactions of the loop because MySQL commits implicitly on ALTER
    // TABLE; inside one it would end the transaction halfway.
    Sql("alter table recpag auto_increment=" + QString::number(Maior + 1), BancoRede);
  }
  for (const QString& Arquivada : SemNumero) {
    try {
      // Each archived row has its own transaction, so the rows already numbered stay so if a later
      // one fails. Within it, drawing the number, removing the helper row and writing the number
      // stand or fall together: no empty entry is left in recpag.
      ExecutaLancamento(
          [&] {
            ExecutaSqlLancamento(QStringLiteral("insert into recpag (documento) values ('')"), {}, BancoRede);
            // last_insert_id() belongs to the connection, so inserts from other workstations do
            // not disturb it. It has to be read through BancoRede, the connection that made the
            // insert, and before any other insert on it.
            const QString Id = PegaValorSql(QStringLiteral("select last_insert_id()"), BancoRede);
            ExecutaSqlLancamento(QStringLiteral("delete from recpag where recno=:id"), {{QStringLiteral("id"), Id}},
                                 BancoRede);
            ExecutaSqlLancamento(QStringLiteral("update hstconta set id_recpag=:id where recno=:recno"),
                                 {{QStringLiteral("id"), Id}, {QStringLiteral("recno"), Arquivada}}, BancoRede);
          },
          BancoRede);
    } catch (const std::exception& e) {
      // The failure is logged and goes no further, so the rest of the table checks can go on. The
      // loop stops at the first one; the rows left still have a null or zero id_recpag, and the
      // next run finds them again.
      GravaLog(QStringLiteral("Indexa Sql"), QStringLiteral("hstconta sem id_recpag: ") + QString::fromUtf8(e.what()));
      break;
    }
  }
}

// recpageco: the copy of a deleted payable or receivable.
void TGenericoDb::CriaRecPagEco(QObject*, TZConnection* Conexao) {
  // The fields follow recpag except for id_FormaPag and id_arquivo, which are not kept here. A
  // copy made from recpag must leave those two out and name the others, as the order differs too.
  DefineCampo("Recno", "int");
  DefineCampo("id_RecPag", "int");
  DefineCampo("Documento", "varchar", "20");
  DefineCampo("DataDocumento", "date");
  DefineCampo("id_Empresa", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("id_PlanoConta", "int");
  DefineCampo("CustoPrincipal", "varchar", "40");
  DefineCampo("id_CentroResultado", "int");
  DefineCampo("CustoSecundario", "varchar", "40");
  DefineCampo("Historico", "blob");
  DefineCampo("FormaPagamento", "varchar", "30");
  DefineCampo("id_Cliente", "int");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("DaTaVencimento", "date");
  DefineCampo("ValorPrevisto", "double", "14,4");
  DefineCampo("DataPagamento", "date");
  DefineCampo("ValorReal", "double", "14,4");
  DefineCampo("id_ContaCorrente", "int");
  DefineCampo("ClienteConta", "varchar", "20");
  DefineCampo("NumeroDocumento", "varchar", "30");
  DefineCampo("TipoLancamento", "varchar", "15");
  DefineCampo("Conciliado", "varchar", "3");
  DefineCampo("Anexado", "varchar", "5");
  DefineCampo("DataHoraAtualizado", "datetime");
  DefineCampo("id_vendedor", "int");
  DefineCampo("id_transacao_lojakelvor", "varchar", "255");
  DefineCampo("Operador", "varchar", "40");
  DefineCampo("nf", "varchar", "10");
  DefineCampo("ValorOriginal", "double", "14,4");
  DefineCampo("DataCompetencia", "date");
  DefineCampo("DocumentoAuxiliar", "varchar", "20");
  DefineCampo("DocFtp", "varchar", "20");
  DefineCampo("numeroprotocolo", "varchar", "90");
  DefineCampo("LoteConta", "varchar", "20");
  // These last four fields have no counterpart in recpag and must be supplied by whoever writes
  // the copy. alteracao is a longblob because a plain blob, as used for Historico, ends at 65535
  // bytes.
  DefineCampo("status", "varchar", "1");
  DefineCampo("quem", "varchar", "40");
  DefineCampo("quando", "datetime");
  DefineCampo("alteracao", "longblob");
  CriaArquivoSql("rede", "recpageco", Conexao);
  IndexaSql("rede", "recpageco", "DocumentoAuxiliar", "DocumentoAuxiliar", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Copies without a company id get it through the company's name. Where no company has that name
  // any longer, the inner join leaves the row as it is, with its null, and it is tried again each
  // time.
  Sql("update recpageco inner join empresa on recpageco.empresa=empresa.descricao set recpageco.id_empresa=empresa.id_empresa "
      "where recpageco.id_empresa is null",
      BancoRede);
  // The account id is found by account name in the same way. It depends on conta having its own
  // ids, which CriaConta fills; until then the value joined in is null as well and the row waits
  // for a later run.
  Sql("update recpageco inner join conta on recpageco.clienteconta=conta.clienteconta "
      "set recpageco.id_ContaCorrente=conta.id_ContaCorrente where recpageco.id_ContaCorrente is null",
      BancoRede);
}

// conta: one account that money goes through.
void TGenericoDb::CriaConta(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Ativa", "varchar", "1");
  DefineCampo("id_ContaCorrente", "int");
  DefineCampo("ClienteConta", "varchar", "20");
  DefineCampo("NomeBanco", "varchar", "30");
  DefineCampo("NumeroConta", "varchar", "20");
  DefineCampo("Agencia", "varchar", "20");
  DefineCampo("Lastro", "double", "16,2");
  DefineCampo("Limite", "double", "16,2");
  DefineCampo("JurosChequeEspecial", "double", "9,2");
  DefineCampo("Tipo", "varchar", "20");
  DefineCampo("TipoConta", "varchar", "2");
  DefineCampo("Ativavendas", "varchar", "1");
  DefineCampo("PodeRealizar", "varchar", "1");
  DefineCampo("NomeCedente", "varchar", "60");
  DefineCampo("CodigoCedente", "varchar", "30");
  DefineCampo("DigitoCodigoCedente", "varchar", "3");
  DefineCampo("NossoNumero", "varchar", "30");
  DefineCampo("NossoNumeroProtesto", "varchar", "30");
  DefineCampo("Carteira", "varchar", "30");
  DefineCampo("CarteiraProtesto", "varchar", "30");
  DefineCampo("CarteiraProtestoCodigo", "varchar", "1");
  DefineCampo("QtdeDiasJuros", "int");
  DefineCampo("JurosMora", "double", "16,2");
  DefineCampo("multa", "double", "16,2");
  DefineCampo("especie", "varchar", "2");
  DefineCampo("Convenio", "varchar", "30");
  DefineCampo("ConvenioProtesto", "varchar", "30");
  DefineCampo("TipoInscricao", "varchar", "1");
  DefineCampo("NumeroLote", "int", "0");
  DefineCampo("aceite", "varchar", "1");
  DefineCampo("Cip", "varchar", "4");
  DefineCampo("diasprotesto", "varchar", "2");
  DefineCampo("CpfCnpj", "varchar", "20");
  DefineCampo("SacadorAvalista", "varchar", "60");
  DefineCampo("EmpresaAvalista", "varchar", "60");
  DefineCampo("DirecionamentoCobranca", "varchar", "1");
  DefineCampo("ModalidadeCobrancaoutros", "varchar", "3");
  DefineCampo("ModalidadeCobrancaCedente", "varchar", "3");
  DefineCampo("layoutboleto", "varchar", "20");
  DefineCampo("layoutcnab", "varchar", "10");
  DefineCampo("localpagamento", "varchar", "120");
  DefineCampo("codinstrucao1", "varchar", "2");
  DefineCampo("codinstrucao2", "varchar", "2");
  DefineCampo("OperacaoDeposito", "varchar", "10");
  DefineCampo("diaslimiteretorno", "int");
  // The collection of a correspondent (Caixa SICOB, Bradesco through SICOOB ...),
  // which no bank code names: empty when the account's bank decides it.
  DefineCampo("TipoCobranca", "varchar", "30");
  CriaArquivoSql("rede", "conta", Conexao);
  IndexaSql("rede", "conta", "ClienteConta", "ClienteConta", Conexao);
  IndexaSql("rede", "conta", "id_ContaCorrente", "id_ContaCorrente", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // An empty table gets one cash account, so there is an account to post to from the start. The
  // defaults in the other branch touch only null or empty fields, so a value someone has chosen,
  // such as an account switched off, survives every run.
  if (Vazia("conta", "clienteconta", BancoRede)) {
    Sql("insert into conta (ativa,clienteconta,tipo,limite) VALUES ('S','CAIXA','C','0')", BancoRede);
  } else {
    Sql("update conta set ativa='S' where ativa='' or ativa is null", BancoRede);
    Sql("update conta set ativavendas='S' where ativavendas='' or ativavendas is null", BancoRede);
    Sql("update conta set tipoinscricao='F' where tipoinscricao='' or tipoinscricao is null", BancoRede);
    Sql("update conta set tipo='C' where tipo='' or tipo is null", BancoRede);
  }
  // It comes after the insert because the seeded account is written without an id. Taking recno
  // gives each of these accounts a different number, and accounts that have an id keep it, as
  // entries refer to it.
  Sql("update conta set id_ContaCorrente=recno where id_ContaCorrente is null or id_ContaCorrente=0", BancoRede);
  if (TemLinha(BancoRede, "select recno from conta where id_ContaCorrente is null or id_ContaCorrente=0 limit 0,1"))
    Sql("update conta set id_ContaCorrente=recno where id_ContaCorrente is null or id_ContaCorrente=0", BancoRede);
}

// docconta: one named account (NomeConta, identified by id_DocConta) with its bank (NomeBanco, NumeroConta, Agencia),
// the name of its holder (NomeDestinatario) and Ativa.
void TGenericoDb::CriaDocConta(QObject*, TZConnection* Conexao) {
  // Unlike CriaConta, this routine adds no rows and fills no empty id_DocConta, so a row has to
  // get its number where it is inserted.
  DefineCampo("Recno", "int");
  DefineCampo("Ativa", "varchar", "1");
  DefineCampo("id_DocConta", "int");
  DefineCampo("NomeConta", "varchar", "20");
  DefineCampo("NomeBanco", "varchar", "30");
  DefineCampo("NumeroConta", "varchar", "20");
  DefineCampo("Agencia", "varchar", "20");
  DefineCampo("NomeDestinatario", "varchar", "60");
  CriaArquivoSql("rede", "docconta", Conexao);
  IndexaSql("rede", "docconta", "NomeConta", "NomeConta", Conexao);
  IndexaSql("rede", "docconta", "id_DocConta", "id_DocConta", Conexao);
}

// banco: one bank.
void TGenericoDb::CriaBanco(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // The code is text, not a number, so that the zeros in front stay: 001 must not turn into 1. It
  // does not identify a row by itself, since the starting list has 033 twice; a lookup by code can
  // meet two banks, and the index must not be made unique.
  DefineCampo("codigo", "varchar", "3");
  DefineCampo("descricao", "varchar", "30");
  DefineCampo("EmitirLocal", "char", "1");
  DefineCampo("Instrucao", "blob");
  DefineCampo("ChequeValorTop", "int");
  DefineCampo("ChequeValorLeft", "int");
  DefineCampo("ChequeExtensoTop", "int");
  DefineCampo("ChequeExtensoLeft", "int");
  DefineCampo("ChequeNominalTop", "int");
  DefineCampo("ChequeNominalLeft", "int");
  DefineCampo("ChequeCidadeTop", "int");
  DefineCampo("ChequeCidadeLeft", "int");
  DefineCampo("ChequeDiaTop", "int");
  DefineCampo("ChequeDiaLeft", "int");
  DefineCampo("ChequeMesTop", "int");
  DefineCampo("ChequeMesLeft", "int");
  DefineCampo("ChequeAnoTop", "int");
  DefineCampo("ChequeAnoLeft", "int");
  DefineCampo("ChequeExtenso2Top", "int");
  DefineCampo("ChequeExtenso2Left", "int");
  DefineCampo("ChequeExtensoWidth", "int");
  DefineCampo("Atualizado", "datetime");
  CriaArquivoSql("rede", "banco", Conexao);
  IndexaSql("rede", "banco", "Codigo", "Codigo", Conexao);
  IndexaSql("rede", "banco", "BancoDescricao", "descricao", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // The list goes in only when the table is empty. A bank added to it later does not reach
  // databases that already have banks.
  if (Vazia("banco", "codigo", BancoRede)) {
    static const char* const Bancos[][2] = {{"001", "BANCO DO BRASIL"},
                                            {"356", "REAL"},
                                            {"104", "CX ECONOMICA FEDERAL"},
                                            {"641", "BILBAO VIZCAYA"},
                                            {"422", "SAFRA"},
                                            {"347", "SUDAMERIS"},
                                            {"215", "AMERICA DO SUL"},
                                            {"399", "BAMERINDUS"},
                                            {"008", "MERIDIONAL"},
                                            {"230", "BANDEIRANTES"},
                                            {"351", "BOZZANO SIMONSEN"},
                                            {"033", "BANESPA"},
                                            {"028", "BANEB"},
                                            {"029", "BANERJ"},
                                            {"341", "ITAÚ"},
                                            {"282", "BBC"},
                                            {"291", "BCN"},
                                            {"409", "UNIBANCO"},
                                            {"237", "BRADESCO"},
                                            {"453", "RURAL"},
                                            {"033", "SANTANDER"}};
    // Every bank starts with the same cheque positions.
    const QStringList Posicoes = {"F",   "",    "14",  "516", "48",  "74",  "122", "27", "188",
                                  "257", "126", "133", "189", "508", "188", "622", "70", "74"};
    QList<QStringList> Linhas;
    // Each row is the code and name followed by the 18 shared values, 20 in all. The text goes
    // through fromUtf8 because one name has an accent, which a Latin-1 conversion would garble.
    for (const auto& b : Bancos) Linhas << (QStringList{QString::fromUtf8(b[0]), QString::fromUtf8(b[1])} + Posicoes);
    // Values and columns are matched by position alone. Bank 001 gets F for EmitirLocal, an empty
    // Instrucao, 14 for ChequeValorTop and 516 for ChequeValorLeft, and so on. A column added here
    // needs its value at the same place in Posicoes, or all the later positions shift.
    Semeia(
        BancoRede, "banco",
        "codigo,descricao,EmitirLocal,Instrucao,ChequeValorTop,ChequeValorLeft,ChequeExtensoTop,ChequeExtensoLeft,"
        "ChequeNominalTop,ChequeNominalLeft,ChequeCidadeTop,ChequeCidadeLeft,ChequeDiaTop,ChequeDiaLeft,ChequeMesTop,"
        "ChequeMesLeft,ChequeAnoTop,ChequeAnoLeft,ChequeExtenso2Top,ChequeExtenso2Left",
        Linhas);
  }
}

// ccustop: one result centre, the principal level of the chart (the CustoPrincipal of an entry).
void TGenericoDb::CriaCcustop(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Ativo", "varchar", "1");
  DefineCampo("id_CentroResultado", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("descricao", "varchar", "30");
  DefineCampo("Tipox", "varchar", "1");
  DefineCampo("Master", "varchar", "30");
  DefineCampo("Codigo", "varchar", "15");
  DefineCampo("DT_ALT", "date");
  CriaArquivoSql("rede", "ccustop", Conexao);
  IndexaSql("rede", "ccustop", "Descricao", "Descricao", Conexao);
  IndexaSql("rede", "ccustop", "id_CentroResultado", "id_CentroResultado", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // CriaPriSec finds these centres by description, so a name changed here must be changed there
  // too. DESPESAS and COMPRAS take part in no starting pair.
  if (Vazia("ccustop", "descricao", BancoRede))
    Semeia(BancoRede, "ccustop", "descricao,ativo,tipox",
           {{"ADMINISTRATIVO", "S", "D"},
            {"PESSOAL", "S", "D"},
            {"DESPESAS", "S", "D"},
            {"COMPRAS", "S", "D"},
            {"COMERCIAL", "S", "R"},
            {"VENDAS", "S", "R"}});
  // The seeded centres carry no id, so this has to follow the insert. CriaPriSec reads
  // id_CentroResultado and must therefore run after this routine.
  Sql("update ccustop set id_CentroResultado=recno where id_CentroResultado is null or id_centroresultado=0",
      BancoRede);
  // Null becomes an empty text because in SQL a comparison with null is never true: a filter such
  // as empresa='' or empresa<>'X' would pass over those rows.
  Sql("update ccustop set empresa='' where empresa is null", BancoRede);
  Sql("update ccustop set ativo='' where ativo is null", BancoRede);
  Sql("update ccustop set codigo='' where codigo is null", BancoRede);
}

// ccustos: one account-plan item, the secondary level of the chart (the CustoSecundario of an entry).
void TGenericoDb::CriaCcustos(QObject*, TZConnection* Conexao) {
  // The connection is taken first here because the cut below has to come before CriaArquivoSql. If
  // the column is made narrower while longer texts are in it, a server in strict mode refuses the
  // change. On a new database the column does not exist yet and the cut is skipped.
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // No description longer than the declared 30 characters.
  if (TemColuna(BancoRede, "ccustos", "descricao"))
    Sql("update ccustos set descricao=substring(descricao,1,30)", BancoRede);
  DefineCampo("Recno", "int");
  DefineCampo("Ativo", "varchar", "1");
  DefineCampo("id_PlanoConta", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("descricao", "varchar", "30");
  DefineCampo("Tipox", "varchar", "1");
  DefineCampo("Codigo", "varchar", "15");
  DefineCampo("DT_ALT", "date");
  DefineCampo("COD_NAT_CC", "varchar", "2");
  DefineCampo("IND_CTA", "varchar", "1");
  DefineCampo("Nivel", "varchar", "5");
  DefineCampo("COD_CTA", "varchar", "60");
  CriaArquivoSql("rede", "ccustos", Conexao);
  IndexaSql("rede", "ccustos", "Descricao", "Descricao", Conexao);
  IndexaSql("rede", "ccustos", "id_PlanoConta", "id_PlanoConta", Conexao);
  // The descriptions are also the search keys of CriaPriSec and must be spelled the same in both
  // places. COMPRA and FRETE belong to no starting pair.
  if (Vazia("ccustos", "descricao", BancoRede))
    Semeia(BancoRede, "ccustos", "descricao,ativo,tipox",
           {{"ALUGUEL", "S", "D"},
            {"COMPRA", "S", "D"},
            {"FRETE", "S", "D"},
            {"TELEFONE", "S", "D"},
            {"ELETRICIDADE", "S", "D"},
            {"FGTS", "S", "D"},
            {"INSS", "S", "D"},
            {"FERIAS", "S", "D"},
            {"SALARIO", "S", "D"},
            {"VENDA DE PRODUTOS", "S", "R"},
            {"SERVICOS PRESTADOS", "S", "A"}});
  // Rows just seeded get their number here, which is the one CriaPriSec and the entries refer to
  // as id_PlanoConta.
  Sql("update ccustos set id_PlanoConta=recno where id_PlanoConta is null or id_PlanoConta=0", BancoRede);
  Sql("update ccustos set empresa='' where empresa is null", BancoRede);
  Sql("update ccustos set ativo='' where ativo is null", BancoRede);
  Sql("update ccustos set codigo='' where codigo is null", BancoRede);
}

// prisec: one pairing of a result centre (Principal, id_CentroResultado) with an account-plan item (Secundario,
// id_PlanoConta) under it; the entries' screens offer the items of the chosen centre.
void TGenericoDb::CriaPriSec(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Ativo", "varchar", "1");
  DefineCampo("id_CentroResultado", "int");
  DefineCampo("Principal", "varchar", "30");
  DefineCampo("id_PlanoConta", "int");
  DefineCampo("Secundario", "varchar", "30");
  CriaArquivoSql("rede", "prisec", Conexao);
  IndexaSql("rede", "prisec", "Principal", "Principal", Conexao);
  IndexaSql("rede", "prisec", "Secundario", "Secundario", Conexao);
  IndexaSql("rede", "prisec", "id_CentroResultado", "id_CentroResultado", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // The pairs need ccustop and ccustos already seeded and numbered. If none of the names is found,
  // the table stays empty and the next run tries again; once a single pair is in, the missing ones
  // are no longer added.
  if (Vazia("prisec", "recno", BancoRede)) {
    static const char* const Pares[][2] = {{"ADMINISTRATIVO", "ALUGUEL"},
                                           {"ADMINISTRATIVO", "TELEFONE"},
                                           {"ADMINISTRATIVO", "ELETRICIDADE"},
                                           {"PESSOAL", "FGTS"},
                                           {"PESSOAL", "INSS"},
                                           {"PESSOAL", "FERIAS"},
                                           {"PESSOAL", "SALARIO"},
                                           {"VENDAS", "VENDA DE PRODUTOS"},
                                           {"COMERCIAL", "SERVICOS PRESTADOS"}};
    for (const auto& Par : Pares) {
      const QString Principal = QLatin1String(Par[0]), Secundario = QLatin1String(Par[1]);
      // The pattern has no wildcards, so like compares the whole description, with upper and lower
      // case treated as the column's collation says. If several centres share the name, one of
      // them is taken, and no order decides which.
      const QString Centro = Valor(
          BancoRede, "select id_CentroResultado from ccustop where descricao like " + Aspas(Principal) + " limit 0,1");
      const QString Item = Valor(
          BancoRede, "select id_PlanoConta from ccustos where descricao like " + Aspas(Secundario) + " limit 0,1");
      // A pair whose halves are not both found under their seeded names is left out.
      if (Centro.isEmpty() || Item.isEmpty()) continue;
      // The ids go in as bare numbers, and toLongLong makes sure of it: text that is no number
      // would become 0. On a new database numbered from 1, ADMINISTRATIVO with TELEFONE is stored
      // as centre 1 and item 4.
      Sql("insert into prisec (Principal,Secundario,id_CentroResultado,id_PlanoConta) VALUES (" + Aspas(Principal) +
              "," + Aspas(Secundario) + "," + QString::number(Centro.toLongLong()) + "," +
              QString::number(Item.toLongLong()) + ")",
          BancoRede);
    }
  }
  Sql("update prisec set ativo='' where ativo is null", BancoRede);
  // Pairs that hold only names get their ids from the two parent tables. An id already present is
  // kept even if the name now belongs to another row, and a name without a match leaves the null
  // in place.
  Sql("update prisec inner join ccustop on prisec.Principal=ccustop.descricao set prisec.id_CentroResultado=ccustop.id_CentroResultado "
      "where prisec.id_CentroResultado is null",
      BancoRede);
  Sql("update prisec inner join ccustos on prisec.Secundario=ccustos.descricao set prisec.id_PlanoConta=ccustos.id_PlanoConta "
      "where prisec.id_PlanoConta is null",
      BancoRede);
}

// rateio: one rule of the automatic split of entries among companies.
void TGenericoDb::CriaRateio(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("EmpresaRateio", "varchar", "15");
  DefineCampo("secundario", "varchar", "30");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("PrincipalRatiar", "varchar", "30");
  DefineCampo("SecundarioRatiar", "varchar", "30");
  // With 5,2 the percentage keeps two decimals, so a split in three equal parts is stored as 33.33
  // each and adds up to 99.99. Code that applies the rules cannot count on a sum of exactly 100.
  DefineCampo("Percentual", "double", "5,2");
  CriaArquivoSql("rede", "rateio", Conexao);
}

// bordero: one debt in a collection list.
void TGenericoDb::CriaBordero(QObject*, TZConnection* Conexao) {
  // The debt is tied to its company and customer by text, with no id columns, so renaming either
  // of them elsewhere does not reach the rows here.
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Cliente", "varchar", "90");
  DefineCampo("Documento", "varchar", "20");
  DefineCampo("DataEmissao", "date");
  DefineCampo("DataVencimento", "date");
  DefineCampo("ValorPrincipal", "double", "14,4");
  DefineCampo("ValorNegociado", "double", "14,4");
  DefineCampo("ValorSemEncargos", "double", "14,4");
  DefineCampo("Plano", "varchar", "5");
  DefineCampo("ValorParcela", "double", "14,4");
  DefineCampo("ValorRepasse", "double", "14,4");
  DefineCampo("DataPagamento", "date");
  DefineCampo("Ocorrencia", "varchar", "20");
  CriaArquivoSql("rede", "bordero", Conexao);
  // Company and document together find a debt, in the same order as the empnum index of recpag. A
  // search by document alone gets no help from it.
  IndexaSql("rede", "bordero", "EmpDoc", "Empresa,Documento", Conexao);
}

// hstcobra: one payment in the history of a debt under collection.
void TGenericoDb::CriaHstCobra(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  // Here the history is a varchar of 90 characters, while recpag keeps a blob. A longer text
  // brought over from an entry is cut or refused, depending on the server's SQL mode.
  DefineCampo("Historico", "varchar", "90");
  DefineCampo("FormaPagamento", "varchar", "30");
  DefineCampo("Documento", "varchar", "20");
  DefineCampo("DataDocumento", "date");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("DaTaVencimento", "date");
  DefineCampo("ValorPrevisto", "double", "16,4");
  DefineCampo("DataPagamento", "date");
  DefineCampo("ValorReal", "double", "16,4");
  CriaArquivoSql("rede", "hstcobra", Conexao);
}
