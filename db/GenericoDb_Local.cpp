// Table routines. Tables of the workstation-local database.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"

using namespace kvschema;

namespace {

// A work table that may hold a document in progress (a sale cut short by a crash
// among them) is dropped only when it holds no row; otherwise the creator brings
// its columns up to date in place and the rows stay for the screen to recover.
void apagaSeVazia(const QString& Tabela) {
  if (Vazia(Tabela, QStringLiteral("recno"), ConexaoLocal())) SqlLocal("drop table if exists " + Tabela);
}

}  // namespace

// itbalcao: one row per item of the sale in progress at this workstation.
void TGenericoDb::CriaLocMaqItBalcao(QObject*, TZConnection* Conexao) {
  const QString Tabela = NomeTabelaMaquina("itbalcao");
  SqlLocal("drop table if exists itbalcao");
  apagaSeVazia(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("PrecoVenda", "double", "16,4");
  DefineCampo("ICMS", "double", "16,4");
  DefineCampo("SitTrib", "varchar", "4");
  DefineCampo("Natureza", "varchar", "5");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("QtdeRelacionada", "double", "16,4");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("Checado", "varchar", "2");
  DefineCampo("Desconto", "double", "16,4");
  DefineCampo("VlDesconto", "double", "16,4");
  DefineCampo("Acrescimo", "double", "16,4");
  DefineCampo("VlAcrescimo", "double", "16,4");
  DefineCampo("Comissao", "double", "16,4");
  DefineCampo("VlComissao", "double", "16,4");
  DefineCampo("Ipi", "double", "16,4");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("TipoProduto", "varchar", "1");
  DefineCampo("Imprimiu", "varchar", "1");
  DefineCampo("Altura", "double", "16,4");
  DefineCampo("Largura", "double", "16,4");
  DefineCampo("MetroQuadrado", "double", "16,4");
  DefineCampo("PrecoUnitario", "double", "16,4");
  DefineCampo("InicioServico", "datetime");
  DefineCampo("FimServico", "datetime");
  DefineCampo("TipoPreco", "varchar", "1");
  DefineCampo("Tanque", "varchar", "10");
  DefineCampo("Bico", "varchar", "2");
  DefineCampo("EmpresaBaixa", "varchar", "15");
  DefineCampo("FormaPagamento", "varchar", "30");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("ClassificacaoFiscal", "varchar", "10");
  DefineCampo("ReducaoBase", "double", "16,4");
  DefineCampo("Detalhada", "blob");
  DefineCampo("numero_item", "varchar", "4");
  DefineCampo("qtd_cancelado", "double", "10,2");
  DefineCampo("mesaorigem", "varchar", "4");
  DefineCampo("Lote", "varchar", "10");
  DefineCampo("indicador_cancelado", "varchar", "1");
  DefineCampo("indic_producao", "varchar", "1");
  DefineCampo("indic_arrend_truc", "varchar", "1");
  DefineCampo("valor_cancelado", "double", "10,2");
  DefineCampo("canc_acres_item", "double", "10,2");
  DefineCampo("totalizador", "varchar", "7");
  // A captured item's document line (its table and recno), whose size/colour
  // grid rows the item takes when it is stored.
  DefineCampo("TabelaOrigem", "varchar", "10");
  DefineCampo("LinhaOrigem", "int");
  // A line given back: the discount its origin gave it over the quantity it gave
  // it for (the sold line's), which the line's discount keeps at each quantity
  // typed, down to none and back.
  DefineCampo("DescontoOrigem", "double", "16,4");
  DefineCampo("QtdeOrigem", "double", "16,4");
  CriaArquivoSql("local", Tabela);
  IndexaSql("local", Tabela, "balcaocodigoempresa", "codigo,Empresa");
}

// cfbalcao: the header row of the sale in progress at this workstation.
void TGenericoDb::CriaLocMaqCfBalcao(QObject*, TZConnection* Conexao) {
  const QString Tabela = NomeTabelaMaquina("cfbalcao");
  SqlLocal("drop table if exists cfbalcao");
  apagaSeVazia(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("endereco", "longblob");
  DefineCampo("TipoPreco", "varchar", "1");
  DefineCampo("FormaPagamento", "varchar", "30");
  DefineCampo("LimiteCredito", "double", "16,4");
  DefineCampo("Pagamento1", "double", "16,4");
  DefineCampo("Pagamento2", "double", "16,4");
  DefineCampo("Pagamento3", "double", "16,4");
  DefineCampo("Pagamento4", "double", "16,4");
  DefineCampo("Pagamento5", "double", "16,4");
  DefineCampo("Pagamento6", "double", "16,4");
  DefineCampo("Pagamento7", "double", "16,4");
  DefineCampo("Pagamento8", "double", "16,4");
  DefineCampo("Pagamento9", "double", "16,4");
  DefineCampo("Pagamento10", "double", "16,4");
  DefineCampo("Pagamento11", "double", "16,4");
  DefineCampo("Pagamento12", "double", "16,4");
  DefineCampo("Forma1", "varchar", "30");
  DefineCampo("Forma2", "varchar", "30");
  DefineCampo("Forma3", "varchar", "30");
  DefineCampo("Forma4", "varchar", "30");
  DefineCampo("Forma5", "varchar", "30");
  DefineCampo("Forma6", "varchar", "30");
  DefineCampo("Forma7", "varchar", "30");
  DefineCampo("Forma8", "varchar", "30");
  DefineCampo("Forma9", "varchar", "30");
  DefineCampo("Forma10", "varchar", "30");
  DefineCampo("Forma11", "varchar", "30");
  DefineCampo("Forma12", "varchar", "30");
  DefineCampo("Data2", "date");
  DefineCampo("Data3", "date");
  DefineCampo("Data4", "date");
  DefineCampo("Q2", "int");
  DefineCampo("Q3", "int");
  DefineCampo("Q4", "int");
  DefineCampo("Banco", "varchar", "15");
  DefineCampo("Agencia", "varchar", "15");
  DefineCampo("NumeroCheque", "int");
  DefineCampo("NumeroCartao", "varchar", "30");
  DefineCampo("DescontoTotal", "double", "16,4");
  DefineCampo("Observacoes", "varchar", "80");
  DefineCampo("Desconto", "double", "16,4");
  DefineCampo("TipoVenda", "varchar", "20");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("P1", "int");
  DefineCampo("P2", "int");
  DefineCampo("P3", "int");
  DefineCampo("P4", "int");
  DefineCampo("P5", "int");
  DefineCampo("P6", "int");
  DefineCampo("P7", "int");
  DefineCampo("P8", "int");
  DefineCampo("P9", "int");
  DefineCampo("P10", "int");
  DefineCampo("CPF", "varchar", "14");
  DefineCampo("obs", "longblob");
  CriaArquivoSql("local", Tabela);
  // The single row the sale uses, unless the kept table has it already.
  if (Vazia(Tabela, QStringLiteral("recno"), ConexaoLocal()))
    SqlLocal("insert into " + Tabela + " (Cliente,vendedor)   VALUES ('','')");
}

// itpet: one row per item of a pet-shop sale in progress, with the same columns as itbalcao except Natureza,
// QtdeRelacionada and Lote.
void TGenericoDb::CriaLocMaqItPet(QObject*, TZConnection* Conexao) {
  const QString Tabela = NomeTabelaMaquina("itpet");
  apagaSeVazia(Tabela);
  SqlLocal("drop table if exists itpet");
  DefineCampo("Recno", "int");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("PrecoVenda", "double", "16,4");
  DefineCampo("ICMS", "double", "16,4");
  DefineCampo("SitTrib", "varchar", "4");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("Tipo", "varchar", "1");
  DefineCampo("Checado", "varchar", "2");
  DefineCampo("Desconto", "double", "16,4");
  DefineCampo("VlDesconto", "double", "16,4");
  DefineCampo("Acrescimo", "double", "16,4");
  DefineCampo("VlAcrescimo", "double", "16,4");
  DefineCampo("Comissao", "double", "16,4");
  DefineCampo("VlComissao", "double", "16,4");
  DefineCampo("Ipi", "double", "16,4");
  DefineCampo("Vendedor", "varchar", "40");
  DefineCampo("TipoProduto", "varchar", "1");
  DefineCampo("Imprimiu", "varchar", "1");
  DefineCampo("Altura", "double", "16,4");
  DefineCampo("Largura", "double", "16,4");
  DefineCampo("MetroQuadrado", "double", "16,4");
  DefineCampo("PrecoUnitario", "double", "16,4");
  DefineCampo("InicioServico", "datetime");
  DefineCampo("FimServico", "datetime");
  DefineCampo("TipoPreco", "varchar", "1");
  DefineCampo("Tanque", "varchar", "10");
  DefineCampo("Bico", "varchar", "2");
  DefineCampo("EmpresaBaixa", "varchar", "15");
  DefineCampo("FormaPagamento", "varchar", "30");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("ClassificacaoFiscal", "varchar", "10");
  DefineCampo("ReducaoBase", "double", "16,4");
  DefineCampo("Detalhada", "blob");
  DefineCampo("numero_item", "varchar", "4");
  DefineCampo("qtd_cancelado", "double", "10,2");
  DefineCampo("mesaorigem", "varchar", "4");
  DefineCampo("indic_producao", "varchar", "1");
  DefineCampo("indic_arrend_truc", "varchar", "1");
  DefineCampo("indicador_cancelado", "varchar", "1");
  DefineCampo("valor_cancelado", "double", "10,2");
  DefineCampo("canc_acres_item", "double", "10,2");
  DefineCampo("totalizador", "varchar", "7");
  CriaArquivoSql("local", Tabela);
}

// petservico: a list of pet service descriptions chosen at this workstation.
void TGenericoDb::CriaLocMaqPetServico(QObject*, TZConnection* Conexao) {
  const QString Tabela = NomeTabelaMaquina("petservico");
  SqlLocal("drop table if exists petservico");
  SqlLocal("drop table if exists " + Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "200");
  CriaArquivoSql("local", Tabela);
}

// teftemp: one row per card transaction of the TEF payment in progress.
void TGenericoDb::CriaTefTemp(QObject*, TZConnection* Conexao) {
  // The one table made by a literal statement, at the structuring run: the card
  // payment and the stored sale empty it with row statements.
  MostraAlerta(QStringLiteral("Criando teftemp"));
  // The workstation's number on each row: in cloud mode the workstations
  // share the table, each its own rows.
  SqlLocal(
      "CREATE TABLE IF NOT EXISTS teftemp (   recno int(11) NOT NULL auto_increment,  valor double(16,4) ,  "
      "formapagamento varchar(30) ,  numerodocumento varchar(30) ,  rede varchar(30) ,  datahora datetime ,  "
      "maquina varchar(10) ,  PRIMARY KEY (recno) )");
  SqlLocal("ALTER TABLE teftemp ADD COLUMN IF NOT EXISTS maquina varchar(10)");
  MostraAlerta(QString());
}

// dadosnf: the single row of invoice header data being prepared at this workstation by the NF-e, NFC-e and
// purchase-import screens: operation, number, dates, tax bases and amounts, totals, withholdings, carrier, volumes
// and remarks.
void TGenericoDb::CriaLocMaqDadosNF(QObject*, TZConnection* Conexao) {
  const QString Tabela = NomeTabelaMaquina("dadosnf");
  SqlLocal("drop table if exists " + Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Natureza", "varchar", "40");
  DefineCampo("NumeroNotaFiscal", "int");
  DefineCampo("Entrada", "char", "1");
  DefineCampo("Saida", "char", "1");
  DefineCampo("CFOP", "varchar", "5");
  DefineCampo("Emissao", "date");
  DefineCampo("DataES", "date");
  DefineCampo("HoraES", "varchar", "5");
  DefineCampo("BaseIcms", "double", "16,4");
  DefineCampo("ValorIcms", "double", "16,4");
  DefineCampo("BaseIcmsSubs", "double", "16,4");
  DefineCampo("ValorIcmsSubs", "double", "16,4");
  DefineCampo("ValorProdutos", "double", "16,4");
  DefineCampo("ValorFrete", "double", "16,4");
  DefineCampo("ValorSeguro", "double", "16,4");
  DefineCampo("OutrasDespesas", "double", "16,4");
  DefineCampo("ValorIPI", "double", "16,4");
  DefineCampo("ValorTotal", "double", "16,4");
  DefineCampo("ValorINSS", "double", "16,4");
  DefineCampo("ValorPIS", "double", "16,4");
  DefineCampo("ValorCOFINS", "double", "16,4");
  DefineCampo("ValorCSLL", "double", "16,4");
  DefineCampo("ValorIrrf", "double", "16,4");
  DefineCampo("PerINSS", "double", "16,4");
  DefineCampo("PerPIS", "double", "16,4");
  DefineCampo("PerCOFINS", "double", "16,4");
  DefineCampo("PerCSLL", "double", "16,4");
  DefineCampo("PerIrrf", "double", "16,4");
  // The carrier's name as long as its register holds it (and the note's 60).
  DefineCampo("TransNome", "varchar", "60");
  DefineCampo("Frete", "varchar", "1");
  DefineCampo("Placa", "varchar", "15");
  DefineCampo("UF1", "varchar", "2");
  DefineCampo("TransCGC", "varchar", "20");
  DefineCampo("TransEnd", "varchar", "50");
  DefineCampo("TransMun", "varchar", "30");
  DefineCampo("TransInsc", "varchar", "20");
  DefineCampo("UF2", "varchar", "2");
  DefineCampo("TransQtde", "varchar", "10");
  DefineCampo("TransEspecie", "varchar", "20");
  DefineCampo("TransMarca", "varchar", "20");
  DefineCampo("TransNumero", "varchar", "20");
  DefineCampo("TransPesoBruto", "varchar", "20");
  DefineCampo("TransPesoLiquido", "varchar", "20");
  DefineCampo("Obs1", "varchar", "100");
  DefineCampo("Obs2", "varchar", "50");
  DefineCampo("Obs3", "varchar", "50");
  DefineCampo("Obs4", "varchar", "50");
  DefineCampo("Obs5", "varchar", "50");
  DefineCampo("Obs6", "varchar", "50");
  DefineCampo("Obs1Cab", "varchar", "150");
  DefineCampo("Obs2Cab", "varchar", "150");
  DefineCampo("Obs3Cab", "varchar", "150");
  DefineCampo("Obs4Cab", "varchar", "150");
  DefineCampo("Obs5Cab", "varchar", "150");
  DefineCampo("Obs6Cab", "varchar", "150");
  CriaArquivoSql("local", Tabela);
  if (!TemLinha(ConexaoLocal(), "select recno from " + Tabela + " limit 0,1"))
    SqlLocal("insert into " + Tabela + " () values ()");
}

// impdup: the data of the trade bills to print. The address holds the customer's
// whole one (kind, street and number, 10 + 60 + 10 and their blanks) and the
// invoice and duplicate numbers a receivable's whole document.
void TGenericoDb::CriaMaqImpDup(QObject*, TZConnection* Conexao) {
  const QString Tabela = NomeTabelaMaquina("impdup");
  SqlLocal("drop table if exists " + Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("NumeroNota", "varchar", "8");
  DefineCampo("Cliente", "varchar", "60");
  DefineCampo("CPFCGC", "varchar", "20");
  DefineCampo("Emissao", "date");
  DefineCampo("Endereco", "varchar", "82");
  DefineCampo("Bairro", "varchar", "30");
  DefineCampo("CEP", "varchar", "12");
  DefineCampo("Municipio", "varchar", "30");
  DefineCampo("FoneFax", "varchar", "40");
  DefineCampo("UF", "varchar", "2");
  DefineCampo("InscricaoEstadual", "varchar", "20");
  DefineCampo("Extenso", "varchar", "200");
  DefineCampo("ValorFatura", "double", "16,4");
  DefineCampo("Fatura", "varchar", "20");
  DefineCampo("ValorDuplicata", "double", "16,4");
  DefineCampo("Duplicata", "varchar", "20");
  DefineCampo("VencimentoFatura", "date");
  CriaArquivoSql("local", Tabela);
}

// configdp: the layout of the trade bill on its pre-printed form.
void TGenericoDb::CriaLocConfigDp(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("PapelAlt", "double", "10,4");
  DefineCampo("PapelLargura", "int");
  DefineCampo("Atualizado", "datetime");
  DefineCampo("FTVLeft", "int");
  DefineCampo("FTVTop", "int");
  DefineCampo("FTVWidth", "int");
  DefineCampo("FTNLeft", "int");
  DefineCampo("FTNTop", "int");
  DefineCampo("FTNWidth", "int");
  DefineCampo("DPVLeft", "int");
  DefineCampo("DPVTop", "int");
  DefineCampo("DPVWidth", "int");
  DefineCampo("DPNLeft", "int");
  DefineCampo("DPNTop", "int");
  DefineCampo("DPNWidth", "int");
  DefineCampo("FTDLeft", "int");
  DefineCampo("FTDTop", "int");
  DefineCampo("FTDWidth", "int");
  DefineCampo("CliLeft", "int");
  DefineCampo("CliTop", "int");
  DefineCampo("CliWidth", "int");
  DefineCampo("CPFLeft", "int");
  DefineCampo("CPFTop", "int");
  DefineCampo("CPFWidth", "int");
  DefineCampo("EmtLeft", "int");
  DefineCampo("EmtTop", "int");
  DefineCampo("EmtWidth", "int");
  DefineCampo("EndLeft", "int");
  DefineCampo("EndTop", "int");
  DefineCampo("EndWidth", "int");
  DefineCampo("BaiLeft", "int");
  DefineCampo("BaiTop", "int");
  DefineCampo("BaiWidth", "int");
  DefineCampo("CEPLeft", "int");
  DefineCampo("CEPTop", "int");
  DefineCampo("CEPWidth", "int");
  DefineCampo("MunLeft", "int");
  DefineCampo("MunTop", "int");
  DefineCampo("MunWidth", "int");
  DefineCampo("UFLeft", "int");
  DefineCampo("UFTop", "int");
  DefineCampo("UFWidth", "int");
  DefineCampo("FoneLeft", "int");
  DefineCampo("FoneTop", "int");
  DefineCampo("FoneWidth", "int");
  DefineCampo("InsLeft", "int");
  DefineCampo("InsTop", "int");
  DefineCampo("InsWidth", "int");
  DefineCampo("ExtLeft", "int");
  DefineCampo("ExtTop", "int");
  DefineCampo("ExtWidth", "int");
  CriaArquivoSql("local", "configdp");
  if (Vazia("configdp", "PapelAlt", ConexaoLocal())) {
    static const struct {
      const char* Campo;
      int Esquerda, Topo, Largura;
    } Posicoes[] = {{"FTV", 361, 171, 110}, {"FTN", 707, 45, 63},   {"DPV", 194, 171, 80},  {"DPN", 35, 171, 100},
                    {"FTD", 665, 171, 80},  {"Cli", 129, 258, 490}, {"CPF", 84, 308, 150},  {"Emt", 496, 103, 56},
                    {"End", 84, 274, 250},  {"Bai", 348, 274, 164}, {"Cep", 463, 291, 75},  {"Mun", 84, 291, 194},
                    {"UF", 637, 291, 20},   {"Ins", 531, 308, 169}, {"Ext", 140, 373, 560}, {"Fone", 624, 274, 125}};
    QStringList Colunas{"PapelAlt", "PapelLargura"}, Valores{"153", "213"};
    for (const auto& p : Posicoes) {
      const QString Campo = QLatin1String(p.Campo);
      Colunas << Campo + "Left" << Campo + "Top" << Campo + "Width";
      Valores << QString::number(p.Esquerda) << QString::number(p.Topo) << QString::number(p.Largura);
    }
    SqlLocal("insert into configdp (" + Colunas.join(',') + ") values (" + Valores.join(',') + ")");
  }
}

// impcarne: one page of the instalment book to print, four coupons per page; one
// table per workstation, as two printing books at once (on one shared database
// in cloud mode) would empty and fill each other's pages.
void TGenericoDb::CriaLocImpCarne(QObject*, TZConnection* Conexao) {
  const QString Tabela = NomeTabelaMaquina("impcarne");
  // The table of the bare name, which books printed from before each
  // workstation had its own: on the workstation's own database no one prints
  // from it any more and it goes, with the customers' names and addresses of
  // its last book. On the shared database (cloud mode) it stays: a workstation
  // still on the previous version prints its books from it.
  if (ChaveHalvani.isEmpty()) SqlLocal("drop table if exists impcarne");
  DefineCampo("recno", "int");
  DefineCampo("Cli1", "varchar", "60");
  DefineCampo("end1", "varchar", "100");
  DefineCampo("emi1", "date");
  DefineCampo("ven1", "date");
  DefineCampo("doc1", "varchar", "40");
  DefineCampo("tot1", "double", "16,4");
  DefineCampo("val1", "double", "16,4");
  DefineCampo("Cli2", "varchar", "60");
  DefineCampo("end2", "varchar", "100");
  DefineCampo("emi2", "date");
  DefineCampo("ven2", "date");
  DefineCampo("doc2", "varchar", "40");
  DefineCampo("tot2", "double", "16,4");
  DefineCampo("val2", "double", "16,4");
  DefineCampo("Cli3", "varchar", "60");
  DefineCampo("end3", "varchar", "100");
  DefineCampo("emi3", "date");
  DefineCampo("ven3", "date");
  DefineCampo("doc3", "varchar", "40");
  DefineCampo("tot3", "double", "16,4");
  DefineCampo("val3", "double", "16,4");
  DefineCampo("Cli4", "varchar", "60");
  DefineCampo("end4", "varchar", "100");
  DefineCampo("emi4", "date");
  DefineCampo("ven4", "date");
  DefineCampo("doc4", "varchar", "40");
  DefineCampo("tot4", "double", "16,4");
  DefineCampo("val4", "double", "16,4");
  CriaArquivoSql("local", Tabela);
}

// configcarne: the layout of the instalment book.
void TGenericoDb::CriaLocConfigCarne(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("PapelAlt", "double", "10,4");
  DefineCampo("PapelLargura", "int");
  DefineCampo("Atualizado", "datetime");
  DefineCampo("cli1Left", "int");
  DefineCampo("cli1Top", "int");
  DefineCampo("cli1Width", "int");
  DefineCampo("cli2Left", "int");
  DefineCampo("cli2Top", "int");
  DefineCampo("cli2Width", "int");
  DefineCampo("cli3Left", "int");
  DefineCampo("cli3Top", "int");
  DefineCampo("cli3Width", "int");
  DefineCampo("cli4Left", "int");
  DefineCampo("cli4Top", "int");
  DefineCampo("cli4Width", "int");
  DefineCampo("End1Left", "int");
  DefineCampo("End1Top", "int");
  DefineCampo("End1Width", "int");
  DefineCampo("End2Left", "int");
  DefineCampo("End2Top", "int");
  DefineCampo("End2Width", "int");
  DefineCampo("End3Left", "int");
  DefineCampo("End3Top", "int");
  DefineCampo("End3Width", "int");
  DefineCampo("End4Left", "int");
  DefineCampo("End4Top", "int");
  DefineCampo("End4Width", "int");
  DefineCampo("Emi1Left", "int");
  DefineCampo("Emi1Top", "int");
  DefineCampo("Emi1Width", "int");
  DefineCampo("Emi2Left", "int");
  DefineCampo("Emi2Top", "int");
  DefineCampo("Emi2Width", "int");
  DefineCampo("Emi3Left", "int");
  DefineCampo("Emi3Top", "int");
  DefineCampo("Emi3Width", "int");
  DefineCampo("Emi4Left", "int");
  DefineCampo("Emi4Top", "int");
  DefineCampo("Emi4Width", "int");
  DefineCampo("Ven1Left", "int");
  DefineCampo("Ven1Top", "int");
  DefineCampo("Ven1Width", "int");
  DefineCampo("Ven2Left", "int");
  DefineCampo("Ven2Top", "int");
  DefineCampo("Ven2Width", "int");
  DefineCampo("Ven3Left", "int");
  DefineCampo("Ven3Top", "int");
  DefineCampo("Ven3Width", "int");
  DefineCampo("Ven4Left", "int");
  DefineCampo("Ven4Top", "int");
  DefineCampo("Ven4Width", "int");
  DefineCampo("Doc1Left", "int");
  DefineCampo("Doc1Top", "int");
  DefineCampo("Doc1Width", "int");
  DefineCampo("Doc2Left", "int");
  DefineCampo("Doc2Top", "int");
  DefineCampo("Doc2Width", "int");
  DefineCampo("Doc3Left", "int");
  DefineCampo("Doc3Top", "int");
  DefineCampo("Doc3Width", "int");
  DefineCampo("Doc4Left", "int");
  DefineCampo("Doc4Top", "int");
  DefineCampo("Doc4Width", "int");
  DefineCampo("Tot1Left", "int");
  DefineCampo("Tot1Top", "int");
  DefineCampo("Tot1Width", "int");
  DefineCampo("Tot2Left", "int");
  DefineCampo("Tot2Top", "int");
  DefineCampo("Tot2Width", "int");
  DefineCampo("Tot3Left", "int");
  DefineCampo("Tot3Top", "int");
  DefineCampo("Tot3Width", "int");
  DefineCampo("Tot4Left", "int");
  DefineCampo("Tot4Top", "int");
  DefineCampo("Tot4Width", "int");
  DefineCampo("Val1Left", "int");
  DefineCampo("Val1Top", "int");
  DefineCampo("Val1Width", "int");
  DefineCampo("Val2Left", "int");
  DefineCampo("Val2Top", "int");
  DefineCampo("Val2Width", "int");
  DefineCampo("Val3Left", "int");
  DefineCampo("Val3Top", "int");
  DefineCampo("Val3Width", "int");
  DefineCampo("Val4Left", "int");
  DefineCampo("Val4Top", "int");
  DefineCampo("Val4Width", "int");
  CriaArquivoSql("local", "configcarne");
  if (Vazia("configcarne", "recno", ConexaoLocal())) {
    static const struct {
      const char* Campo;
      int Posicao[4][3];
    } Posicoes[] = {{"cli", {{14, 38, 339}, {380, 38, 339}, {202, 204, 339}, {382, 204, 339}}},
                    {"End", {{14, 62, 339}, {380, 62, 339}, {14, 226, 339}, {380, 228, 339}}},
                    {"Emi", {{14, 90, 177}, {380, 90, 177}, {14, 254, 177}, {380, 254, 177}}},
                    {"Ven", {{220, 88, 133}, {586, 90, 133}, {220, 252, 133}, {586, 252, 133}}},
                    {"Doc", {{14, 120, 177}, {380, 120, 177}, {14, 284, 177}, {380, 284, 177}}},
                    {"Tot", {{14, 148, 177}, {380, 148, 177}, {14, 312, 177}, {380, 312, 177}}},
                    {"Val", {{220, 152, 133}, {586, 152, 133}, {220, 316, 133}, {586, 316, 133}}}};
    QStringList Colunas{"PapelAlt", "PapelLargura", "Atualizado"}, Valores{"'450'", "'213'", "curdate()"};
    for (const auto& p : Posicoes)
      for (int Cupom = 0; Cupom < 4; ++Cupom) {
        const QString Campo = QLatin1String(p.Campo) + QString::number(Cupom + 1);
        Colunas << Campo + "Left" << Campo + "Top" << Campo + "Width";
        for (int k = 0; k < 3; ++k) Valores << Aspas(QString::number(p.Posicao[Cupom][k]));
      }
    SqlLocal("insert into configcarne (" + Colunas.join(',') + ") values (" + Valores.join(',') + ")");
  }
}

// ajuste: one row per product in the stock adjustment list of this workstation.
// The list lasts until it is posted or cleared, through restarts and checks: only
// an empty table is made anew.
void TGenericoDb::CriaLocMaqAjuste(QObject*, TZConnection* Conexao) {
  const QString Tabela = NomeTabelaMaquina("ajuste");
  SqlLocal("drop table if exists ajuste");
  apagaSeVazia(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  DefineCampo("SaldoDesejado", "double", "16,4");
  DefineCampo("SaldoAtual", "double", "16,4");
  DefineCampo("SaldoDiferenca", "double", "16,4");
  DefineCampo("Unidade", "varchar", "3");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Valor", "double", "16,4");
  CriaArquivoSql("local", Tabela);
  IndexaSql("local", Tabela, "Codigo", "codigo");
}

// ajustepreco: one row per product in the price adjustment list of this workstation,
// kept as the stock adjustment list is.
void TGenericoDb::CriaLocMaqAjustePreco(QObject*, TZConnection* Conexao) {
  const QString Tabela = NomeTabelaMaquina("ajustepreco");
  SqlLocal("drop table if exists ajustepreco");
  apagaSeVazia(Tabela);
  DefineCampo("Recno", "int");
  DefineCampo("Codigo", "varchar", "11");
  DefineCampo("Descricao", "varchar", "80");
  DefineCampo("CodigoFornecedor", "varchar", "22");
  DefineCampo("precoatual", "double", "16,4");
  DefineCampo("preconovo", "double", "16,4");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("id_estoque", "int");
  CriaArquivoSql("local", Tabela);
  IndexaSql("local", Tabela, "Codigo", "codigo");
}

// maq: the workstation numbers used on this workstation's local server (numero, two characters).
void TGenericoDb::CriaMaqDaEstacao(const QString& Numero) {
  DefineCampo("Recno", "int");
  DefineCampo("numero", "varchar", "2");
  CriaArquivoSql("local", "maq");
  // The workstation's number, once.
  if (!Numero.isEmpty() &&
      !TemLinha(ConexaoLocal(), "select recno from maq where numero=" + Aspas(Numero) + " limit 0,1"))
    SqlLocalMostra("insert into maq (numero) VALUES (" + Aspas(Numero) + ")");
}

void TGenericoDb::CriaMaq(QObject*, TZConnection*) {
  CriaMaqDaEstacao(NumeroDaEstacao ? NumeroDaEstacao() : QString());
}

// empresaftp: the companies (by their short name Descricao) whose data this workstation exchanges with the head office
// or the branches.
void TGenericoDb::CriaLocEmpresaFtp(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Descricao", "varchar", "15");
  CriaArquivoSql("local", "empresaftp");
}

// ictarefa: one row per task of the operational procedures scheduled on this workstation.
void TGenericoDb::CriaLocIcTarefa(QObject*, TZConnection* Conexao) {
  const QString Tabela = NomeTabelaMaquina("ictarefa");
  DefineCampo("Recno", "int");
  DefineCampo("NomeAtividade", "varchar", "70");
  DefineCampo("Periodicidade", "varchar", "20");
  DefineCampo("HoraExecutar", "datetime");
  DefineCampo("Concluido", "datetime");
  DefineCampo("Simbolo", "blob");
  DefineCampo("SimboloConclusao", "blob");
  CriaArquivoSql("local", Tabela);
}
