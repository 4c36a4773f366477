// The payables and receivables data module against the test server: the
// defaults of a new entry, the notices as the list moves, the corrected value,
// what a post leaves, the batch change of the listed rows' bank batch, the
// list's count and total against an independent sum, and the re-sorting of the
// kinds on close.
#include <QDate>

#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "finance/CobraRegras.h"
#include "finance/tests/CprContasTeste.h"
#include "platform/KvAbort.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {
namespace {

using kv::teste::RoteiroDialogos;

class CprDBTest : public CprContasTeste {
protected:
  // The module over the session of a screen opened now, with the list of Tipo.
  TCprArquivos& modulo(TipoConta Tipo) {
    s_ = std::make_unique<SessaoFinanceiro>(sessao());
    e_ = EstadoContas();
    m_ = std::make_unique<TCprArquivos>(*s_, e_, &tela);
    abre(Tipo);
    return *m_;
  }
  void abre(TipoConta Tipo) {
    PreparaTipoConta(e_, *s_, Tipo, DadosDoTipoConta(Tipo).OrdemCampo);
    m_->AbrirContas(e_.OrdemLista);
  }
  // A filter of the panel's values on the open list, then the list again.
  void filtra(const ValoresFiltroContas& V) {
    const FiltroContas f = m_->AplicaFiltro(V, QString());
    ASSERT_FALSE(f.Recusado()) << f.Recusa.toStdString();
    m_->AbrirContas(e_.OrdemLista);
  }
  QString campo(const char* Nome) const { return m_->RecPag.FieldByName(QLatin1String(Nome))->AsString(); }
  void vaiPara(const QString& Documento) {
    ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), Documento)) << Documento.toStdString();
  }
  // The kinds of the whole table, "documento:tipo" in the order of the documents.
  QString tipos() const {
    return linhas("select concat(documento,':',tipo) from recpag order by documento").join(u',');
  }

  TelaContasTeste tela;
  std::unique_ptr<SessaoFinanceiro> s_;
  EstadoContas e_;
  std::unique_ptr<TCprArquivos> m_;
};

TEST_F(CprDBTest, NovaEntradaTomaOsPadroesDoTipo) {
  struct Caso {
    TipoConta tipo;
    const char *cliente, *centro, *plano, *forma, *conta, *lancamento, *historico;
  };
  const Caso casos[] = {
      // Payables: the history "PRINCIPAL" takes the result centre; an empty launch word is "NORMAL".
      {TipoConta::Pagar, "FORNECEDOR X", "DESPESAS", "ALUGUEL", "BOLETO", "BANCO 1", "NORMAL", "DESPESAS"},
      {TipoConta::Recebido, "CONSUMIDOR", "VENDAS", "MERCADORIAS", "DINHEIRO", "CAIXA", "NORMAL", "Venda a prazo"},
      // Commissions: no default counterparty; "SECUNDARIO" takes the plan of accounts.
      {TipoConta::ComissaoPagar, "", "COMISSOES", "VENDEDORES", "DINHEIRO", "CAIXA", "DISTRIBUIDOR", "VENDEDORES"},
  };
  empresas({QStringLiteral("LOJA")});
  for (const Caso& c : casos) {
    SCOPED_TRACE(CodigoTipo(c.tipo));
    TCprArquivos& m = modulo(c.tipo);
    tela.incluir = true;
    RoteiroDialogos r;  // one company seen: no chooser
    m.RecPag.Append();
    EXPECT_EQ(campo("Empresa"), QStringLiteral("LOJA"));
    EXPECT_EQ(campo("Cliente"), QString::fromUtf8(c.cliente));
    EXPECT_EQ(campo("CustoPrincipal"), QString::fromUtf8(c.centro));
    EXPECT_EQ(campo("Custosecundario"), QString::fromUtf8(c.plano));
    EXPECT_EQ(campo("Formapagamento"), QString::fromUtf8(c.forma));
    EXPECT_EQ(campo("Clienteconta"), QString::fromUtf8(c.conta));
    EXPECT_EQ(campo("Tipolancamento"), QString::fromUtf8(c.lancamento));
    EXPECT_EQ(campo("historico"), QString::fromUtf8(c.historico));
    EXPECT_EQ(campo("Tipo"), QString::number(CodigoTipo(c.tipo)));
    EXPECT_EQ(campo("Conciliado"), QStringLiteral("NÃO"));
    EXPECT_EQ(m.RecPag.FieldByName(QStringLiteral("DATAVENCIMENTO"))->Value().toDate(), QDate(2026, 6, 15));
    EXPECT_EQ(m.RecPag.FieldByName(QStringLiteral("DATADOCUMENTO"))->Value().toDate(), QDate(2026, 6, 15));
    EXPECT_TRUE(campo("Documento").isEmpty());
    EXPECT_EQ(tela.status.value(0), QStringLiteral("Inclusão"));
    EXPECT_TRUE(r.textos().isEmpty());
    m.RecPag.Cancel();
  }
}

TEST_F(CprDBTest, EmpresaDoEscolhedorOuInclusaoCancelada) {
  QStringList propostas;
  QString escolha;
  auto volta = GuardaGlobal::servico([] { return AberturaEscolheEmpresa(); }, DefineEscolheEmpresa);
  DefineEscolheEmpresa([&](const QString&, const QString& Sugerida, const QString&, const QString&, const QString&,
                           QString& Escolhida) {
    propostas << Sugerida;
    Escolhida = escolha;
  });
  TCprArquivos& m = modulo(TipoConta::Receber);
  tela.incluir = true;
  escolha = QStringLiteral("FILIAL");
  m.RecPag.Append();
  EXPECT_EQ(campo("Empresa"), QStringLiteral("FILIAL"));
  m.RecPag.Cancel();
  // Cancelling the chooser cancels the insert, with the message, the grid focused.
  escolha.clear();
  RoteiroDialogos r;
  EXPECT_THROW(m.RecPag.Append(), EAbort);
  EXPECT_EQ(m.RecPag.State(), dsBrowse);
  EXPECT_EQ(r.textos(), QStringList{QStringLiteral("ANA, é necessário definir a empresa antes de efetivar a solicitação !!!")});
  EXPECT_EQ(r.ultima().titulo, QStringLiteral("Atenção..."));
  EXPECT_EQ(tela.focos, 1);
  EXPECT_EQ(propostas, QStringList({QStringLiteral("LOJA"), QStringLiteral("LOJA")}));
}

TEST_F(CprDBTest, NumeracaoAutomaticaTiraUmDocumentoDC) {
  opcao("NumeracaoAutomatica", true);
  empresas({QStringLiteral("LOJA")});
  TCprArquivos& m = modulo(TipoConta::Pagar);
  tela.incluir = true;
  m.RecPag.Append();
  EXPECT_TRUE(campo("Documento").startsWith(QStringLiteral("DC-"))) << campo("Documento").toStdString();
  const QString primeiro = campo("Documento");
  m.RecPag.Cancel();
  m.RecPag.Append();
  EXPECT_NE(campo("Documento"), primeiro);  // the counter stays advanced
  m.RecPag.Cancel();
}

TEST_F(CprDBTest, InclusaoPerdidaNaGradeNaoCriaEntrada) {
  empresas({QStringLiteral("LOJA")});
  p.executa("insert into recpag (tipo,documento,valorprevisto,datavencimento) values ('1','A1',10,'2026-06-20')");
  TCprArquivos& m = modulo(TipoConta::Pagar);
  tela.incluir = true;
  EXPECT_THROW(m.RecPag.Append(), EAbort);  // a list with rows: the grid's stray insert
  EXPECT_EQ(m.RecPag.State(), dsBrowse);
  // The screen's own include command detaches the guard.
  m.GuardaInclusao = false;
  m.RecPag.Append();
  EXPECT_EQ(m.RecPag.State(), dsInsert);
  m.RecPag.Cancel();
}

TEST_F(CprDBTest, AvisosEDicasAoAndarPelaLista) {
  p.executa("insert into recpag (tipo,documento,valorprevisto,valorreal,datavencimento,datapagamento,tipolancamento,"
            "documentoauxiliar,docftp) values "
            "('2','A',10,0,'2026-06-14',null,'NORMAL','',''),"
            "('2','B',10,0,'2026-06-15',null,'DISTRIBUIDOR','RT-00000001/a0','DOC1'),"
            "('2','C',10,0,'2026-07-20',null,'DISTRIBUIDO','DT-00000001/a0{M}',''),"
            "('2','D',10,0,'2026-06-20',null,'NORMAL','',''),"
            "('2','E',10,5,'2026-06-20','2026-06-15','NORMAL','',''),"
            "('2','F',0,0,'2026-06-10',null,'NORMAL','','')");
  TCprArquivos& m = modulo(TipoConta::Receber);
  struct Caso {
    const char* documento;
    const char* aviso;
    const char* rateio;
    const char* distribuir;
    bool verDoc;
  };
  const Caso casos[] = {
      {"A", "Atenção. Documento Está com Atraso na Execução !!!", "Rateio", "Distribuir valores (Alt + U)", false},
      {"B", "Atenção. Documento Vence Hoje !!!", "Desfazer Rateio", "Distribuir valores (Alt + U)", true},
      {"C", "Documento a Vencer com mais de 30 dias !!!", "Rateio", "Desfazer distribuir valores (Alt + U)", false},
      {"D", "Documento Será Transferido para Fundos Perdidos.", "Rateio", "Distribuir valores (Alt + U)", false},
      {"E", "Documento Será Transferido para Contas Recebidas.", "Rateio", "Distribuir valores (Alt + U)", false},
      // No expected amount: no notice (none left from the row before).
      {"F", "", "Rateio", "Distribuir valores (Alt + U)", false},
  };
  ValoresFiltroContas v;  // every launch type, every company
  v.Especiais = ItensTipoEspecial().mid(0, 3);
  filtra(v);
  ASSERT_EQ(m.RecPag.RecordCount(), 6);
  // D is written off while the list is open.
  vaiPara(QStringLiteral("D"));
  m.RecPag.Edit();
  m.RecPag.FieldByName(QStringLiteral("Tipo"))->SetAsString(QStringLiteral("8"));
  m.RecPag.Post();
  m.RecPag.First();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.documento);
    vaiPara(QString::fromLatin1(c.documento));
    EXPECT_EQ(tela.status.value(3), QString::fromUtf8(c.aviso));
    EXPECT_EQ(tela.dicaRateio, QString::fromUtf8(c.rateio));
    EXPECT_EQ(tela.dicaDistribuir, QString::fromUtf8(c.distribuir));
    EXPECT_EQ(tela.verDoc, c.verDoc);
  }
  // A new row after a paid one shows its own status as it is typed: none while
  // it has no amount, then that it is due today.
  vaiPara(QStringLiteral("E"));
  ASSERT_EQ(tela.status.value(3), QStringLiteral("Documento Será Transferido para Contas Recebidas."));
  s_->EmpresasVisiveis = QStringList{QStringLiteral("LOJA")};
  tela.incluir = true;
  m.GuardaInclusao = false;
  m.RecPag.Append();
  ASSERT_EQ(m.RecPag.State(), dsInsert);
  EXPECT_EQ(tela.status.value(3), QString());
  m.RecPag.FieldByName(QStringLiteral("DATAVENCIMENTO"))->SetValue(QDate(2026, 6, 15));
  m.RecPag.FieldByName(QStringLiteral("VALORPREVISTO"))->SetAsFloat(10);
  EXPECT_EQ(tela.status.value(3), QStringLiteral("Atenção. Documento Vence Hoje !!!"));
  m.RecPag.Cancel();
  // Without the undo rights the buttons keep their plain hints.
  kvtest::DireitosDoLogado().removeAll(QStringLiteral("cprdesfazerrateio"));
  kvtest::DireitosDoLogado().removeAll(QStringLiteral("cprdesfazerdistribuir"));
  modulo(TipoConta::Receber);
  filtra(v);
  vaiPara(QStringLiteral("B"));
  EXPECT_EQ(tela.dicaRateio, QStringLiteral("Rateio"));
  vaiPara(QStringLiteral("C"));
  EXPECT_EQ(tela.dicaDistribuir, QStringLiteral("Distribuir valores (Alt + U)"));
}

TEST_F(CprDBTest, ValorCorrigidoSemEComFiltroECarenciaDoCliente) {
  // JOAO: 5 days of grace, fine 10 %, interest 1 % a day; settings 2 % and 0,5 %.
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,datavencimento,tipolancamento) values "
            "('2','5D','JOAO',100,'2026-06-10','NORMAL'),('2','6D','JOAO',100,'2026-06-09','NORMAL'),"
            "('2','HJ','MARIA',100,'2026-06-15','NORMAL'),('2','FU','MARIA',100,'2026-06-25','NORMAL')");
  TCprArquivos& m = modulo(TipoConta::Receber);
  struct Caso {
    const char* documento;
    bool filtro;
    int dias;
    double corrigido;
  };
  const Caso semFiltro[] = {{"5D", false, 5, 104.5}, {"6D", false, 6, 105}, {"HJ", false, 0, 102}, {"FU", false, -10, 100}};
  const Caso comFiltro[] = {{"5D", true, 0, 100}, {"6D", true, 6, 116}, {"HJ", true, 0, 100}, {"FU", true, -10, 100}};
  auto confere = [&](const Caso& c) {
    SCOPED_TRACE(std::string(c.documento) + (c.filtro ? " com filtro" : " sem filtro"));
    vaiPara(QString::fromLatin1(c.documento));
    EXPECT_EQ(m.RecPag.FieldByName(QStringLiteral("DiasAtraso"))->AsInteger(), c.dias);
    EXPECT_NEAR(m.RecPag.FieldByName(QStringLiteral("Corrigido"))->AsFloat(), c.corrigido, 1e-9);
  };
  for (const Caso& c : semFiltro) confere(c);
  ValoresFiltroContas v;
  v.Especiais = {QStringLiteral("Normal")};
  filtra(v);
  ASSERT_TRUE(e_.FiltroAtivo);
  for (const Caso& c : comFiltro) confere(c);
  // The customer's terms are read once per opening: a change shows at the next.
  p.executa("update cliente set multa=0,juros=0 where fantasia='JOAO'");
  vaiPara(QStringLiteral("6D"));
  m.RecPag.Refresh();
  EXPECT_NEAR(m.RecPag.FieldByName(QStringLiteral("Corrigido"))->AsFloat(), 116, 1e-9);
  m.AbrirContas(e_.OrdemLista);
  vaiPara(QStringLiteral("6D"));
  EXPECT_NEAR(m.RecPag.FieldByName(QStringLiteral("Corrigido"))->AsFloat(), 105, 1e-9);
}

// The terms of a customer whose name another shop's customer bears too
// (FILIAL's, entered first): each entry is corrected with its own company's
// customer's fine and interest (a company without its own takes the first
// entered), where every entry took FILIAL's.
TEST_F(CprDBTest, ValorCorrigidoPeloClienteDaEmpresaDoLancamento) {
  p.executa("delete from cliente where fantasia='PEDRO'");
  p.executa("insert into cliente (fantasia,nome,juros,multa,diasjuros,empresa) values "
            "('PEDRO','PEDRO DA FILIAL',0,20,0,'FILIAL'),('PEDRO','PEDRO DA LOJA',0,10,0,'LOJA')");
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,datavencimento,tipolancamento,empresa) values "
            "('2','PL','PEDRO',100,'2026-06-10','NORMAL','LOJA'),('2','PF','PEDRO',100,'2026-06-10','NORMAL','FILIAL'),"
            "('2','PO','PEDRO',100,'2026-06-10','NORMAL','OUTRA')");
  TCprArquivos& m = modulo(TipoConta::Receber);
  ValoresFiltroContas v;
  v.Especiais = {QStringLiteral("Normal")};
  filtra(v);
  ASSERT_TRUE(e_.FiltroAtivo);
  for (const auto& [documento, corrigido] : {std::pair{"PL", 110.0}, {"PF", 120.0}, {"PO", 120.0}}) {
    vaiPara(QString::fromLatin1(documento));
    EXPECT_NEAR(m.RecPag.FieldByName(QStringLiteral("Corrigido"))->AsFloat(), corrigido, 1e-9) << documento;
  }
}

// The corrected value the list shows is taken once at the cent, a half cent
// above, as the collection, the printed listing and the receipt give it: 100,25
// due today with the settings' 2 % is 102,255 and 102,26, and 101,00 a day late
// with 0,5 % a day too is 103,525 and 103,53 (in double both lie just below the
// half and showed 102,25 and 103,52).
TEST_F(CprDBTest, ValorCorrigidoComMeioCentavoVaiParaCima) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,datavencimento,tipolancamento) values "
            "('2','HJ','MARIA',100.25,'2026-06-15','NORMAL'),('2','1D','MARIA',101,'2026-06-14','NORMAL')");
  TCprArquivos& m = modulo(TipoConta::Receber);
  const struct {
    const char* documento;
    const char* texto;
  } casos[] = {{"HJ", "102,26"}, {"1D", "103,53"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.documento);
    vaiPara(QString::fromLatin1(c.documento));
    EXPECT_EQ(m.RecPag.FieldByName(QStringLiteral("Corrigido"))->DisplayText(), QString::fromLatin1(c.texto));
  }
  vaiPara(QStringLiteral("1D"));
  EXPECT_EQ(m.RecPag.FieldByName(QStringLiteral("Corrigido"))->AsFloat(),
            double(CorrigidoImpresso(Currency(101.0), 1, 2, 0.5)));
}

TEST_F(CprDBTest, DepoisDeGravarALinhaFicaNaListaEATransferenciaIgualaValores) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,documentoauxiliar,tipolancamento) values "
            "('1','P1','JOAO',50,0,'','NORMAL'),('3','T1','LOJA',80,80,'DOC-00001/a0','NORMAL'),"
            "('4','T2','LOJA',80,80,'DOC-00001/a0','NORMAL')");
  TCprArquivos& m = modulo(TipoConta::Pagar);
  ValoresFiltroContas v;
  v.Cliente = QStringLiteral("JOAO");
  v.Especiais = {QStringLiteral("Normal")};
  filtra(v);
  ASSERT_EQ(m.RecPag.RecordCount(), 1);
  // A posted row that no longer matches the filter stays in the list.
  m.RecPag.Edit();
  m.RecPag.FieldByName(QStringLiteral("Cliente"))->SetAsString(QStringLiteral("MARIA"));
  m.RecPag.Post();
  EXPECT_TRUE(e_.RegistroGravado);
  EXPECT_EQ(tela.status.value(0), QStringLiteral("Gravado"));
  m.AbrirContas(e_.OrdemLista);
  ASSERT_EQ(m.RecPag.RecordCount(), 1);
  EXPECT_EQ(campo("Cliente"), QStringLiteral("MARIA"));
  // The two rows of a transfer carry the amount paid.
  abre(TipoConta::Pagas);
  filtra({});
  vaiPara(QStringLiteral("T1"));
  m.RecPag.Edit();
  m.RecPag.FieldByName(QStringLiteral("VALORREAL"))->SetAsFloat(95.5);
  m.RecPag.Post();
  EXPECT_EQ(linhas("select concat(documento,'=',round(valorprevisto,2),'/',round(valorreal,2)) from recpag where "
                   "documentoauxiliar like 'DOC%' order by documento"),
            QStringList({QStringLiteral("T1=95.50/95.50"), QStringLiteral("T2=95.50/95.50")}));
  EXPECT_EQ(campo("Documento"), QStringLiteral("T1"));
}

// LOJA and FILIAL each hold a VN-00000007/a0 of JOAO's, sold by different
// sellers: the seller of the sale finds the entries of his own sale only, and
// with the sale's operator both criteria fall on that one sale.
TEST_F(CprDBTest, VendedorDaVendaSoNaEmpresaDaEntrada) {
  p.executa("insert into venda (empresa,numero,cliente,vendedor,operador,tipo) values "
            "('LOJA','VN-00000007/a0','JOAO','PEDRO','CAIXA1','1'),"
            "('FILIAL','VN-00000007/a0','JOAO','PAULO','CAIXA2','1')");
  p.executa("insert into recpag (empresa,tipo,documento,cliente,valorprevisto,tipolancamento) values "
            "('LOJA','2','VN-00000007/a0-F01','JOAO',10,'NORMAL'),"
            "('FILIAL','2','VN-00000007/a0-F01','JOAO',20,'NORMAL')");
  TCprArquivos& m = modulo(TipoConta::Receber);
  const auto listadas = [&] {
    QStringList r;
    for (m.RecPag.First(); !m.RecPag.Eof(); m.RecPag.Next()) r << campo("Empresa") + u'|' + campo("Documento");
    r.sort();
    return r;
  };
  const struct {
    const char *vendedor, *operador;
    QStringList esperado;
  } casos[] = {{"PEDRO", "", {"LOJA|VN-00000007/a0-F01"}},
               {"PAULO", "", {"FILIAL|VN-00000007/a0-F01"}},
               {"PEDRO", "CAIXA1", {"LOJA|VN-00000007/a0-F01"}},
               {"PEDRO", "CAIXA2", {}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.vendedor) + '/' + c.operador);
    ValoresFiltroContas v;
    v.VendedorVenda = QString::fromLatin1(c.vendedor);
    v.OperadorVenda = QString::fromLatin1(c.operador);
    filtra(v);
    EXPECT_EQ(listadas(), c.esperado);
  }
}

TEST_F(CprDBTest, LoteParaTodosOsFiltradosSemLote) {
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,loteconta,tipolancamento) values "
            "('2','R1','JOAO',10,'','NORMAL'),('2','R2','JOAO',10,null,'NORMAL'),('2','R3','MARIA',10,'','NORMAL'),"
            "('4','R4','JOAO',10,'','NORMAL')");
  TCprArquivos& m = modulo(TipoConta::Receber);
  ValoresFiltroContas v;
  v.Cliente = QStringLiteral("JOAO");
  v.Especiais = {QStringLiteral("Normal"), QStringLiteral("Sem Lote")};
  filtra(v);
  ASSERT_EQ(m.RecPag.RecordCount(), 2);
  auto lotes = [&] { return linhas("select concat(documento,'=',coalesce(loteconta,'-')) from recpag order by documento"); };
  const QStringList antes = lotes();
  // "NAO" changes nothing; without "Sem Lote" ticked nothing is asked.
  tela.semLote = true;
  {
    RoteiroDialogos r;
    r.responde(QStringLiteral("NAO"));
    m.RecPag.Edit();
    m.RecPag.FieldByName(QStringLiteral("Loteconta"))->SetAsString(QStringLiteral("L7"));
    EXPECT_EQ(r.textos(),
              QStringList{QStringLiteral("ANA deseja alterar todos os lotes em todos os registros filtrados para [L7]?")});
    m.RecPag.Cancel();
  }
  EXPECT_EQ(lotes(), antes);
  RoteiroDialogos r;
  r.responde(QStringLiteral("SIM"));
  m.RecPag.Edit();
  m.RecPag.FieldByName(QStringLiteral("Loteconta"))->SetAsString(QStringLiteral("L'7"));
  EXPECT_EQ(lotes(), QStringList({QStringLiteral("R1=L'7"), QStringLiteral("R2=L'7"), QStringLiteral("R3="),
                                  QStringLiteral("R4=")}));
  EXPECT_EQ(valor("select concat(operador,' ',datahoraatualizado) from recpag where documento='R1'"),
            QStringLiteral("ANA 2026-06-15 10:00:00"));
  EXPECT_FALSE(tela.semLote);
}

TEST_F(CprDBTest, ContagemETotalDeCadaTipoConferemComUmaSomaIndependente) {
  // Every kind with its letters, two companies, several customers.
  p.executa("insert into recpag (tipo,empresa,documento,cliente,valorprevisto,valorreal,datavencimento,datapagamento,"
            "tipolancamento,conciliado,operador) values "
            "('1','LOJA','P1','JOAO',100,0,'2026-06-01',null,'NORMAL','NÃO','ANA'),"
            "('A','FILIAL','P2','MARIA',200.5,0,'2026-07-01',null,'NORMAL','SIM','BETO'),"
            "('2','LOJA','R1','JOAO',300,0,'2026-06-10',null,'NORMAL','NÃO','ANA'),"
            "('B','LOJA','R2','D''AVILA',400.25,0,'2026-06-11',null,'DISTRIBUIDO','NÃO','ANA'),"
            "('2','FILIAL','R3','MARIA',50,0,'2026-06-12',null,'NORMAL','NÃO','BETO'),"
            "('3','LOJA','G1','JOAO',10,11,'2026-06-01','2026-06-02','NORMAL','SIM','ANA'),"
            "('C','FILIAL','G2','MARIA',20,21,'2026-06-01','2026-06-02','NORMAL','NÃO','ANA'),"
            "('4','LOJA','E1','JOAO',30,31,'2026-06-01','2026-06-02','NORMAL','SIM','ANA'),"
            "('D','LOJA','E2','MARIA',40,41,'2026-06-01','2026-06-02','NORMAL','NÃO','BETO'),"
            "('5','LOJA','C1','PEDRO',5,0,'2026-06-01',null,'NORMAL','NÃO','ANA'),"
            "('X','LOJA','C2','PAULO',6,0,'2026-06-01',null,'NORMAL','NÃO','ANA'),"
            "('6','LOJA','C3','PEDRO',7,8,'2026-06-01','2026-06-03','NORMAL','NÃO','ANA'),"
            "('Y','FILIAL','C4','PAULO',9,10,'2026-06-01','2026-06-03','NORMAL','NÃO','ANA'),"
            "('8','LOJA','L1','JOAO',60,0,'2026-05-01',null,'NORMAL','NÃO','ANA'),"
            "('P','LOJA','L2','MARIA',70,0,'2026-05-01',null,'NORMAL','NÃO','ANA')");
  struct Caso {
    TipoConta tipo;
    const char* onde;  // the same rows, written independently
    const char* coluna;
  };
  const Caso casos[] = {{TipoConta::Pagar, "tipo in ('1','A')", "valorprevisto"},
                        {TipoConta::Receber, "tipo in ('2','B')", "valorprevisto"},
                        {TipoConta::Pagas, "tipo in ('3','C')", "valorreal"},
                        {TipoConta::Recebido, "tipo in ('4','D')", "valorreal"},
                        {TipoConta::ComissaoPagar, "tipo in ('5','X')", "valorprevisto"},
                        {TipoConta::ComissaoPaga, "tipo in ('6','Y')", "valorreal"},
                        {TipoConta::Perdido, "tipo in ('8','P')", "valorprevisto"}};
  struct Filtro {
    const char* nome;
    std::function<void(ValoresFiltroContas&)> preenche;
    const char* onde;
  };
  const Filtro filtros[] = {
      {"nenhum", [](ValoresFiltroContas&) {}, "true"},
      {"empresa LOJA", [](ValoresFiltroContas& v) { v.Empresas = {QStringLiteral("LOJA")}; }, "empresa='LOJA'"},
      {"conciliado e cliente", [](ValoresFiltroContas& v) {
         v.Especiais = {QStringLiteral("Conciliado NÃO")};
         v.Cliente = QStringLiteral("MA");
       }, "conciliado<>'SIM' and cliente like 'MA%'"},
      {"atividade BAR (cliente juntado)", [](ValoresFiltroContas& v) { v.Atividade = QStringLiteral("BAR"); },
       "cliente in (select fantasia from cliente where atividade='BAR')"},
  };
  TCprArquivos& m = modulo(TipoConta::Pagar);
  for (const Caso& c : casos) {
    for (const Filtro& f : filtros) {
      SCOPED_TRACE(std::to_string(CodigoTipo(c.tipo)) + " " + f.nome);
      abre(c.tipo);
      ValoresFiltroContas v;
      f.preenche(v);
      filtra(v);
      // The activity criterion exists only for kinds 2 and 4.
      const bool atividade = QByteArray(f.nome).startsWith("atividade");
      const QString onde = QString::fromLatin1(c.onde) + (atividade && !DadosDoTipoConta(c.tipo).FiltroAtividade
                                                              ? QString()
                                                              : QStringLiteral(" and ") + QString::fromUtf8(f.onde));
      const QString independente =
          valor(QStringLiteral("select concat(count(*),'|',cast(coalesce(sum(%1),0) as decimal(16,2))) from recpag where ")
                    .arg(QLatin1String(c.coluna)) +
                onde);
      EXPECT_EQ(QString::number(e_.QuantidadeLista) + u'|' + QString::number(double(e_.TotalLista), 'f', 2),
                independente);
      EXPECT_EQ(m.RecPag.RecordCount(), e_.QuantidadeLista);
    }
  }
  // A user who does not see everyone's rows sees only his own, in every kind.
  kvtest::DireitosDoLogado().removeAll(QStringLiteral("cprverusuariologado"));
  modulo(TipoConta::Pagar);
  for (const Caso& c : casos) {
    abre(c.tipo);
    filtra({});
    EXPECT_EQ(e_.QuantidadeLista,
              valor(QStringLiteral("select count(*) from recpag where operador='ANA' and ") + QLatin1String(c.onde)).toLongLong())
        << CodigoTipo(c.tipo);
  }
}

TEST_F(CprDBTest, AoFecharDepoisDeGravarOsTiposSeReorganizam) {
  p.executa("insert into recpag (tipo,documento,valorprevisto,valorreal,datapagamento,anexado) values "
            "('1','a-pagar-pago',10,10,'2026-06-01','Z'),('1','b-pagar-aberto',10,0,null,''),"
            "('A','c-letra-A-aberto',10,0,null,''),('A','d-letra-A-pago',10,10,'2026-06-01',''),"
            "('3','e-pago-sem-pagamento',10,0,null,''),('C','f-letra-C-pago',10,10,'2026-06-01',''),"
            "('K','g-letra-K',10,0,null,''),('Z','h-letra-Z-pago',10,10,'2026-06-01',''),"
            "('Z','h2-letra-Z-aberto',10,0,null,''),"
            "('2','i-receber-recebido',10,10,'2026-06-01',''),('B','j-letra-B',10,0,null,''),"
            "('4','k-recebido-aberto',10,0,null,''),('D','l-letra-D',10,10,'2026-06-01',''),"
            "('5','m-comissao-paga',10,10,'2026-06-01',''),('X','n-letra-X',10,0,null,''),"
            "('6','o-comissao-aberta',10,0,null,''),('Y','p-letra-Y',10,10,'2026-06-01',''),"
            "('8','q-perdido-pago',10,10,'2026-06-01',''),('8','r-perdido-parcial',10,5,null,''),"
            "('8','s-perdido',10,0,null,''),('P','t-letra-P',10,0,null,''),"
            // A pay date without a paid amount (null) is open, in every family.
            "('3','u-pago-real-nulo',10,null,'2026-06-01',''),('4','v-recebido-real-nulo',10,null,'2026-06-01',''),"
            "('6','w-comissao-real-nula',10,null,'2026-06-01',''),('1','x-pagar-real-nulo',10,null,'2026-06-01','')");
  // a-pagar-pago is marked at this workstation.
  p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
  p.executa("insert into " + p.amb.bancoTmp() + ".marcaa0 (marca) select recno from recpag where "
            "documento='a-pagar-pago'");
  TCprArquivos& m = modulo(TipoConta::Pagar);
  filtra({});
  // A post through the module: a payable paid now.
  vaiPara(QStringLiteral("b-pagar-aberto"));
  m.RecPag.Edit();
  m.RecPag.FieldByName(QStringLiteral("DATAPAGAMENTO"))->SetValue(QDate(2026, 6, 15));
  m.RecPag.FieldByName(QStringLiteral("VALORREAL"))->SetAsFloat(10);
  m.RecPag.Post();
  ASSERT_TRUE(e_.RegistroGravado);
  ASSERT_TRUE(m.Translacao());
  EXPECT_TRUE(contradicoes(p).isEmpty()) << contradicoes(p).join(u' ').toStdString();
  EXPECT_EQ(valor("select tipo from recpag where documento='t-letra-P'"), QStringLiteral("P"));
  EXPECT_EQ(valor("select tipo from recpag where documento='q-perdido-pago'"), QStringLiteral("4"));
  EXPECT_EQ(valor("select tipo from recpag where documento='s-perdido'"), QStringLiteral("8"));
  EXPECT_EQ(valor("select tipo from recpag where documento='b-pagar-aberto'"), QStringLiteral("3"));
  EXPECT_EQ(linhas("select concat(documento,':',tipo) from recpag where valorreal is null order by documento"),
            (QStringList{"u-pago-real-nulo:1", "v-recebido-real-nulo:2", "w-comissao-real-nula:5",
                         "x-pagar-real-nulo:1"}));
  // Closing on kind 1 clears the grouping marks of the workstation's rows.
  EXPECT_EQ(valor("select count(*) from recpag where anexado='Z'"), QStringLiteral("0"));
  p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
  // A second close changes nothing.
  const QString depois = tipos();
  ASSERT_TRUE(m.Translacao());
  EXPECT_EQ(tipos(), depois);
}

TEST_F(CprDBTest, FalhaNaReorganizacaoDeixaTudoComoEstavaEAvisa) {
  p.executa("insert into recpag (tipo,documento,valorprevisto,valorreal,datapagamento,anexado) values "
            "('1','a',10,10,'2026-06-01','Z'),('B','b',10,0,null,''),('6','c',10,0,null,'Z')");
  // Closing on kind 1: the grouping marks (a's, marked here) are cleared
  // first, inside the transaction.
  p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
  p.executa("insert into " + p.amb.bancoTmp() + ".marcaa0 (marca) select recno from recpag where documento='a'");
  TCprArquivos& m = modulo(TipoConta::Pagar);
  auto estado = [&] { return linhas("select concat(documento,':',tipo,':',anexado) from recpag order by documento"); };
  const QStringList antes = estado();
  QStringList rodados;
  kv::teste::defineFalhaLancamento([&](const QString& Sql) {
    rodados << Sql;
    return Sql.startsWith(QLatin1String("update recpag set Tipo=")) ? 1146 : 0;
  });
  RoteiroDialogos r;
  EXPECT_FALSE(m.Translacao());
  EXPECT_EQ(rodados.size(), 2);  // the marks were cleared before the failure
  EXPECT_EQ(estado(), antes);
  ASSERT_EQ(r.textos().size(), 1);
  EXPECT_TRUE(r.textos()[0].startsWith(QStringLiteral("ANA, não foi possível transferir os lançamentos")));
  p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
}

// a0 and 12 each mark payables for a cheque of several documents (a stamp "D"
// of a difference behind a mark stays). a0 saves and closes its payables: its
// own rows lose the grouping mark, 12's keep theirs and are still the rows
// 12's "Agrupar" lists first, where every row's mark was cleared and 12's
// marked payables were listed among the others. 12's screen opened again ends
// its own marks and leaves a0's rows alone.
TEST_F(CprDBTest, FechamentoDasContasAPagarTiraSoAsMarcasDaEstacao) {
  DuasEstacoes e(p.amb);
  p.executa("insert into recpag (tipo,documento,datavencimento,valorprevisto,valorreal,anexado) values "
            "('1','A-1','2026-06-01',10,0,''),('1','A-2','2026-06-02',10,0,'D'),('1','B-1','2026-06-03',10,0,''),"
            "('1','B-2','2026-06-04',10,0,'D'),('1','C-1','2026-05-01',10,0,'')");
  const auto anexados = [&] {
    return linhas("select concat(documento,':',coalesce(anexado,'')) from recpag order by documento");
  };
  const auto abreEm = [&](TCprArquivos& M, EstadoContas& E, const SessaoFinanceiro& S) {
    PreparaTipoConta(E, S, TipoConta::Pagar, DadosDoTipoConta(TipoConta::Pagar).OrdemCampo);
    ASSERT_FALSE(M.AplicaFiltro({}, QString()).Recusado());
    M.AbrirContas(E.OrdemLista);
  };
  const auto marca = [&](TCprArquivos& M, const char* Documento) {
    ASSERT_TRUE(M.RecPag.Locate(QStringLiteral("Documento"), QLatin1String(Documento))) << Documento;
    M.AlternaMarca();
  };
  const SessaoFinanceiro sa0 = sessao(e.A), s12 = sessao(e.B);
  EstadoContas ea0, e12;
  TCprArquivos a0(sa0, ea0, &tela), m12(s12, e12, &tela);
  a0.EncerraMarcasDaEstacao();
  m12.EncerraMarcasDaEstacao();
  abreEm(a0, ea0, sa0);
  abreEm(m12, e12, s12);
  marca(a0, "A-1");
  marca(a0, "A-2");
  marca(m12, "B-1");
  marca(m12, "B-2");
  ASSERT_EQ(anexados(), (QStringList{"A-1:Z", "A-2:ZD", "B-1:Z", "B-2:ZD", "C-1:"}));

  ASSERT_TRUE(a0.Translacao());
  EXPECT_EQ(anexados(), (QStringList{"A-1:", "A-2:D", "B-1:Z", "B-2:ZD", "C-1:"}));
  e12.AgruparMarcados = true;
  m12.AbrirContas(e12.OrdemLista);
  QStringList primeiros;
  for (m12.RecPag.First(); !m12.RecPag.Eof() && primeiros.size() < 2; m12.RecPag.Next())
    primeiros << m12.RecPag.FieldByName(QStringLiteral("Documento"))->AsString();
  primeiros.sort();
  EXPECT_EQ(primeiros, (QStringList{"B-1", "B-2"}));

  // 12's screen opens again: its marks end, the stamps and a0's rows stay.
  EstadoContas e12b;
  TCprArquivos m12b(s12, e12b, &tela);
  m12b.EncerraMarcasDaEstacao();
  EXPECT_EQ(anexados(), (QStringList{"A-1:", "A-2:D", "B-1:", "B-2:D", "C-1:"}));
  EXPECT_EQ(valor("select count(*) from " + p.amb.bancoTmp() + ".marca12"), QStringLiteral("0"));
  RemoveMarca(QStringLiteral("e"));
  a0.EncerraMarcasDaEstacao();
}

}  // namespace
}  // namespace kvtest
