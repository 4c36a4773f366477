// The accounts screen's operations on several entries against the test server,
// through the data module and the units beside it: the distribution work rows,
// the apportionment and distribution panel with its execution and undo, a
// custody's execution, cloning and tagging, bulk settlement, commission
// posting and the upload of an entry's PDF; and each write failing at any of
// its statements.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <random>
#include <thread>

#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/KvSigilo.h"
#include "finance/CprBaixaMultipla.h"
#include "finance/CprDocumento.h"
#include "finance/CprLancarComissao.h"
#include "finance/CprOperacoesRegras.h"
#include "finance/CprSaldoRegras.h"
#include "finance/tests/CprContasTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "platform/KvAbort.h"
#include "tests/support/KvServidorArquivosTeste.h"
#include "tests/support/KvDireitosTeste.h"

namespace kvtest {
namespace {

class TelaOperacoes : public TelaContasTeste {
public:
  QString distribuir, distribuido, restante, statusDistr;
  bool liberado = false;
  QStringList colunasDistr;
  void ContadoresDistribuicao(const QString& D, const QString& Dd, const QString& R, bool L) override {
    distribuir = D, distribuido = Dd, restante = R, liberado = L;
  }
  void SelecionaColunaDistribuir(const QString& Campo) override { colunasDistr << Campo; }
  void EscreveStatusDistribuir(const QString& Texto) override { statusDistr = Texto; }
};

class CprOperacoes : public CprContasTeste {
public:
  // The commission dialog's day.
  const QDate hoje{2026, 6, 15};
  // The dialog opened on VN-1 at the workstation of S: PEDRO's 5 % of its
  // expected amount as read, ready to post.
  std::pair<OrigemComissao, ComissaoNova> comissaoDePedro(const SessaoFinanceiro& S) const {
    const OrigemComissao o = LeOrigemComissao(S, valor("select recno from recpag where documento='VN-1'").toLongLong());
    ComissaoNova c = PreparaComissao(S, o, hoje);
    c.Cliente = QStringLiteral("PEDRO");
    c.Previsto = ComissaoSobreBase(o.Base, 5);
    return {o, c};
  }
  void SetUp() override {
    CprContasTeste::SetUp();
    cadastros();
    p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
    RemoveMarca(QStringLiteral("e"));
  }
  void TearDown() override {
    m_.reset();
    CprContasTeste::TearDown();
  }
  TCprArquivos& modulo(TipoConta Tipo, const ValoresFiltroContas* Filtro = nullptr) {
    m_.reset();
    s_ = std::make_unique<SessaoFinanceiro>(sessao());
    e_ = EstadoContas();
    m_ = std::make_unique<TCprArquivos>(*s_, e_, &tela);
    m_->LigaRegras();
    PreparaTipoConta(e_, *s_, Tipo, DadosDoTipoConta(Tipo).OrdemCampo);
    ValoresFiltroContas v;
    v.Especiais = ItensTipoEspecial().mid(0, 3);
    if (Filtro) v = *Filtro;
    EXPECT_FALSE(m_->AplicaFiltro(v, QString()).Recusado());
    m_->AbrirContas(e_.OrdemLista);
    return *m_;
  }
  // An entry of kind Tipo, due 20/06/2026, paid on Pago when given.
  void entrada(const char* Tipo, const QString& Doc, double Previsto, double Real = 0, const char* Pago = nullptr,
               const char* Lancamento = "NORMAL", const char* Cliente = "FORNECEDOR X", const char* Auxiliar = "") {
    p.executa(QStringLiteral("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datadocumento,"
                             "datavencimento,datapagamento,tipolancamento,empresa,clienteconta,conciliado,custoprincipal,"
                             "custosecundario,formapagamento,historico,numerodocumento,nf,documentoauxiliar) values "
                             "('%1','%2','%3',%4,%5,'2026-06-01','2026-06-20',%6,'%7','LOJA','BANCO 1','NÃO','DESPESAS',"
                             "'ALUGUEL','BOLETO','Aluguel','CHQ-0001','NF1','%8')")
                  .arg(QLatin1String(Tipo), Doc, QLatin1String(Cliente))
                  .arg(Previsto)
                  .arg(Real)
                  .arg(Pago ? QStringLiteral("'%1'").arg(QLatin1String(Pago)) : QStringLiteral("null"),
                       QLatin1String(Lancamento), QLatin1String(Auxiliar)));
  }
  void vai(const QString& Doc) { ASSERT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), Doc)) << Doc.toStdString(); }
  void marca(const QString& Doc) {
    vai(Doc);
    m_->AlternaMarca();
  }
  QStringList marcas() const { return linhas("select marca from " + p.amb.bancoTmp() + ".marcaa0"); }
  void poeD(const char* Campo, const QVariant& Valor) {
    TField* f = m_->ArqDistr.FieldByName(QLatin1String(Campo));
    if (!Valor.isValid()) f->Clear();
    else f->SetValue(Valor);
  }
  double valorD(const char* Campo) const { return m_->ArqDistr.FieldByName(QLatin1String(Campo))->AsFloat(); }
  QString textoD(const char* Campo) const { return m_->ArqDistr.FieldByName(QLatin1String(Campo))->AsString(); }
  bool gravaD() {
    try {
      m_->ArqDistr.Post();
      return true;
    } catch (const EAbort&) {
      return false;
    }
  }
  // The payable A1 of 100 alone in recpag, its apportionment opened and split
  // in shares of 60 (centre Centro60) and 40 (Centro40), plan ALUGUEL, due on
  // 20/06/2026, ready to execute.
  void rateioDeA1(const QString& Centro60, const QString& Centro40) {
    p.executa("delete from recpag");
    entrada("1", "A1", 100);
    modulo(TipoConta::Pagar);
    vai(QStringLiteral("A1"));
    ASSERT_TRUE(m_->AbreRateio());
    const double partes[] = {60, 40};
    const QString centros[] = {Centro60, Centro40};
    for (int i = 0; i < 2; ++i) {
      if (i) m_->ArqDistr.Append();
      poeD("VALORPREVISTO", partes[i]);
      poeD("custoprincipal", centros[i]);
      poeD("custosecundario", QStringLiteral("ALUGUEL"));
      poeD("DATAVENCIMENTO", QDate(2026, 6, 20));
      ASSERT_TRUE(gravaD());
    }
    ASSERT_TRUE(m_->DistribuicaoLiberada());
  }
  // A row of recpag by its document, as "tipo|previsto|real|pagamento|lancamento|auxiliar|conciliado".
  QString linha(const QString& Doc) const {
    return valor(QStringLiteral("select concat_ws('|',tipo,round(valorprevisto,2),round(coalesce(valorreal,0),2),"
                                "coalesce(datapagamento,'-'),tipolancamento,coalesce(documentoauxiliar,'-'),conciliado) "
                                "from recpag where documento='%1'")
                     .arg(Doc));
  }
  // The rows of recpag as a snapshot (every column, in key order).
  QStringList retrato() const {
    return linhas("select concat_ws('|',recno,tipo,documento,round(valorprevisto,4),round(coalesce(valorreal,0),4),"
                  "coalesce(datapagamento,'-'),tipolancamento,coalesce(documentoauxiliar,'-'),conciliado,"
                  "coalesce(historico,'-'),coalesce(id_recpag,'-'),coalesce(docftp,'-')) from recpag order by recno");
  }

  // The bulk settlement of kind Tipo over June's due dates, with Outra (another
  // workstation's write) run once just before its first update.
  // Filtros fills the request's other criteria.
  ResultadoBaixaMultipla baixaMultiplaComOutra(const char* Tipo, const std::function<void()>& Outra,
                                               const std::function<void(PedidoBaixaMultipla&)>& Filtros = {}) {
    PedidoBaixaMultipla b;
    b.Tipo = QLatin1String(Tipo);
    b.InicioVencimento = QStringLiteral("01/06/2026");
    b.FimVencimento = QStringLiteral("30/06/2026");
    if (Filtros) Filtros(b);
    QDate i, f, pg;
    EXPECT_TRUE(ConfereBaixaMultipla(b, QDate(2026, 6, 15), i, f, pg).Texto.isEmpty());
    bool outra = false;
    kv::teste::defineFalhaLancamento([&](const QString& Sql) {
      if (!outra && Sql.startsWith(QStringLiteral("update recpag"))) {
        outra = true;
        Outra();
      }
      return 0;
    });
    const ResultadoBaixaMultipla r = ExecutaBaixaMultipla(sessao(), b, i, f, pg);
    kv::teste::defineFalhaLancamento({});
    EXPECT_TRUE(outra);
    return r;
  }

  QStringList log(const char* Operacao) const {
    return linhas(QStringLiteral("select detalhe from lg062026 where operacao like '%1' order by recno")
                      .arg(QLatin1String(Operacao)));
  }

  TelaOperacoes tela;
  std::unique_ptr<SessaoFinanceiro> s_;
  EstadoContas e_;
  std::unique_ptr<TCprArquivos> m_;
};

// ---- The work rows

TEST_F(CprOperacoes, LinhasDeTrabalhoPropoemORestanteELiberamSoNoExato) {
  entrada("1", "A1", 100);
  modulo(TipoConta::Pagar);
  vai("A1");
  ASSERT_TRUE(m_->AbreRateio());
  TZQuery& d = m_->ArqDistr;
  EXPECT_EQ(d.State(), dsInsert);
  EXPECT_DOUBLE_EQ(valorD("VALORPREVISTO"), 100);
  EXPECT_EQ(textoD("tipolancamento"), QStringLiteral("DISTRIBUIDO"));
  EXPECT_EQ(textoD("custoprincipal"), QStringLiteral("DESPESAS"));
  EXPECT_TRUE(textoD("custosecundario").isEmpty());  // the plan of accounts is not copied
  EXPECT_EQ(tela.statusDistr, QStringLiteral("Inclusão"));
  poeD("VALORPREVISTO", 60);
  ASSERT_TRUE(gravaD());
  EXPECT_EQ(tela.statusDistr, QStringLiteral("Gravado"));
  EXPECT_EQ(tela.distribuido, QStringLiteral("60,00"));
  EXPECT_EQ(tela.restante, QStringLiteral("40,00"));
  EXPECT_FALSE(tela.liberado);
  d.Append();
  EXPECT_DOUBLE_EQ(valorD("VALORPREVISTO"), 40);
  ASSERT_TRUE(gravaD());
  EXPECT_TRUE(tela.liberado);
  EXPECT_TRUE(m_->DistribuicaoLiberada());
  EXPECT_EQ(tela.distribuido, QStringLiteral("100,00"));
  // Editing disables the button until the next post.
  d.Edit();
  EXPECT_FALSE(tela.liberado);
  d.Cancel();

  // More than the amount is stored, with the message, and blocks the button.
  ASSERT_TRUE(m_->AbreRateio());
  poeD("VALORPREVISTO", 120);
  p.roteiro.limpa();
  ASSERT_TRUE(gravaD());
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("Valor distribuído maior que o a distribuir !!!")});
  EXPECT_EQ(valor("select round(sum(valorprevisto),2) from " + p.amb.bancoTmp() + ".tempdistra0"),
            QStringLiteral("120.00"));
  EXPECT_FALSE(tela.liberado);
  EXPECT_EQ(tela.restante, QStringLiteral("-20,00"));

  // The expected amount typed carries the paid one along; a typed pay date
  // takes the expected amount as paid, a blank one clears both.
  ASSERT_TRUE(m_->AbreRateio());
  m_->ArqDistr.FieldByName(QStringLiteral("DATAPAGAMENTO"))->SetText(QStringLiteral("10/06/2026"));
  EXPECT_DOUBLE_EQ(valorD("VALORREAL"), 100);
  m_->ArqDistr.FieldByName(QStringLiteral("VALORPREVISTO"))->SetText(QStringLiteral("75,5"));
  EXPECT_DOUBLE_EQ(valorD("VALORREAL"), 75.5);
  // A text that is no amount is refused naming the column, and nothing changes.
  EXPECT_THROW(m_->ArqDistr.FieldByName(QStringLiteral("VALORPREVISTO"))->SetText(QStringLiteral("abc")), EAbort);
  ASSERT_FALSE(p.roteiro.textos().isEmpty());
  EXPECT_TRUE(p.roteiro.textos().last().contains(QStringLiteral("não é um número válido")))
      << p.roteiro.textos().last().toStdString();
  EXPECT_DOUBLE_EQ(valorD("VALORPREVISTO"), 75.5);
  m_->ArqDistr.FieldByName(QStringLiteral("DATAPAGAMENTO"))->SetText(QStringLiteral("  /  /    "));
  EXPECT_TRUE(m_->ArqDistr.FieldByName(QStringLiteral("DATAPAGAMENTO"))->IsNull());
  EXPECT_TRUE(m_->ArqDistr.FieldByName(QStringLiteral("VALORREAL"))->IsNull());
  m_->FechaDistribuicao();
}

// The pay date of a distribution row typed in part (its first place blank) is no
// date and is told, the amount paid kept, where " 0/06/2026" cleared both without a
// word; the empty mask in either of its forms ("  /  /    ", "__/__/____") clears
// both without a message, where "__/__/____" was told "Data Invalida" and kept the
// amount paid beside no date.
TEST_F(CprOperacoes, PagamentoDaLinhaDigitadoEmParte) {
  entrada("1", "A1", 100);
  modulo(TipoConta::Pagar);
  vai("A1");
  ASSERT_TRUE(m_->AbreRateio());
  TField* pagamento = m_->ArqDistr.FieldByName(QStringLiteral("DATAPAGAMENTO"));
  for (const char* texto : {" 0/06/2026", "  /06/2026", "_0/06/2026", "  /  /2026"}) {
    SCOPED_TRACE(texto);
    pagamento->SetText(QStringLiteral("10/06/2026"));
    ASSERT_DOUBLE_EQ(valorD("VALORREAL"), 100);
    p.roteiro.limpa();
    pagamento->SetText(QLatin1String(texto));
    EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("ANA, Data Invalida !!!")});
    EXPECT_DOUBLE_EQ(valorD("VALORREAL"), 100);
  }
  for (const char* vazio : {"  /  /    ", "__/__/____"}) {
    SCOPED_TRACE(vazio);
    pagamento->SetText(QStringLiteral("10/06/2026"));
    p.roteiro.limpa();
    pagamento->SetText(QLatin1String(vazio));
    EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'|').toStdString();
    EXPECT_TRUE(pagamento->IsNull());
    EXPECT_TRUE(m_->ArqDistr.FieldByName(QStringLiteral("VALORREAL"))->IsNull());
  }
  // The day's first place left blank is the 2nd, as the entry's own pay date reads
  // it, its amount paid filled from the expected one; it was told "Data Invalida".
  for (const char* texto : {" 2/06/2026", "2/06/2026", " 2/ 6/26"}) {
    SCOPED_TRACE(texto);
    pagamento->SetText(QStringLiteral("  /  /    "));
    p.roteiro.limpa();
    pagamento->SetText(QLatin1String(texto));
    EXPECT_TRUE(p.roteiro.textos().isEmpty()) << p.roteiro.textos().join(u'|').toStdString();
    EXPECT_EQ(pagamento->Value().toDate(), QDate(2026, 6, 2));
    EXPECT_DOUBLE_EQ(valorD("VALORREAL"), 100);
  }
  m_->FechaDistribuicao();
}

TEST_F(CprOperacoes, LinhasRecusadasEOTipoPeloPagamento) {
  entrada("1", "A1", 100);
  struct Caso {
    const char* nome;
    const char* opcao;  // a network option turned on
    std::function<void(CprOperacoes*)> poe;
    const char* texto;
    const char* foco;
  };
  const Caso casos[] = {
      {"zero", nullptr, [](CprOperacoes* t) { t->poeD("VALORPREVISTO", 0); }, "ANA Valor Previsto zerado !!!",
       "VALORPREVISTO"},
      {"negativo", nullptr, [](CprOperacoes* t) { t->poeD("VALORPREVISTO", -5); },
       "ANA Valor Previsto não pode ser negativo !!!", "VALORPREVISTO"},
      {"pago sem valor", nullptr,
       [](CprOperacoes* t) {
         t->poeD("DATAPAGAMENTO", QDate(2026, 6, 10));
         t->poeD("VALORREAL", 0);
       },
       "ANA Valor Realizado em Branco !!!", "VALORREAL"},
      {"centro", "principalobrigap", [](CprOperacoes* t) { t->poeD("custoprincipal", QString()); },
       "ANA Centro de Resultado em Branco você pode definir na Configuração se este campo deve ser Obrigatório !!!",
       "DistribuirPrincipal"},
      {"plano", "secundarioobrigap", [](CprOperacoes*) {},
       "ANA Plano de Contas em Branco você pode definir na Configuração se este campo deve ser Obrigatório !!!",
       "DistribuirSecundario"},
      {"documento", "documentoobrigatoriop", [](CprOperacoes*) {}, "ANA, Documento em Branco !!!", "documento"},
      {"emissão", "datadocumentoobrigatoriop", [](CprOperacoes* t) { t->poeD("DATADOCUMENTO", QVariant()); },
       "ANA, Data do Documento em Branco !!!", "DATADOCUMENTO"},
      // Typed into the grid, not chosen: a centre or plan not registered for the side.
      {"centro digitado", nullptr, [](CprOperacoes* t) { t->poeD("custoprincipal", QStringLiteral("DESPESA")); },
       "ANA Centro de Resultado [DESPESA] não está cadastrado para despesas, escolha um da lista !!!",
       "DistribuirPrincipal"},
      {"centro de receita", nullptr, [](CprOperacoes* t) { t->poeD("custoprincipal", QStringLiteral("VENDAS")); },
       "ANA Centro de Resultado [VENDAS] não está cadastrado para despesas, escolha um da lista !!!",
       "DistribuirPrincipal"},
      {"plano digitado", nullptr, [](CprOperacoes* t) { t->poeD("custosecundario", QStringLiteral("MERCADORIAS")); },
       "ANA Plano de Contas [MERCADORIAS] não está cadastrado para despesas, escolha um da lista !!!",
       "DistribuirSecundario"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    if (c.opcao) opcao(c.opcao, true);
    modulo(TipoConta::Pagar);
    vai(QStringLiteral("A1"));
    ASSERT_TRUE(m_->AbreRateio());
    poeD("custosecundario", QString());
    c.poe(this);
    p.roteiro.limpa();
    tela.colunasDistr.clear();
    tela.focos_.clear();
    EXPECT_FALSE(gravaD());
    EXPECT_EQ(m_->ArqDistr.State(), dsInsert);
    EXPECT_EQ(p.roteiro.textos(), QStringList{QString::fromUtf8(c.texto)});
    EXPECT_EQ(tela.colunasDistr + tela.focos_, QStringList{QString::fromUtf8(c.foco)});
    EXPECT_EQ(valor("select count(*) from " + p.amb.bancoTmp() + ".tempdistra0"), QStringLiteral("0"));
    m_->FechaDistribuicao();
    if (c.opcao) opcao(c.opcao, false);
  }
  // A distribution checks the payment form; in list 1 a paid row is kind 3.
  modulo(TipoConta::Pagar);
  marca(QStringLiteral("A1"));
  vai(QStringLiteral("A1"));
  ASSERT_TRUE(m_->AbreDistribuicao());
  poeD("formapagamento", QStringLiteral("PIX"));
  p.roteiro.limpa();
  EXPECT_FALSE(gravaD());
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("ANA, Forma de Pagamento não Cadastrada !!!")});
  EXPECT_EQ(tela.colunasDistr.last(), QStringLiteral("formapagamento"));
  poeD("formapagamento", QStringLiteral("DINHEIRO"));
  poeD("DATAPAGAMENTO", QDate(2026, 6, 15));
  poeD("VALORREAL", 100);
  poeD("empresa", QStringLiteral("lo'ja"));
  ASSERT_TRUE(gravaD());
  EXPECT_EQ(valor("select concat(tipo,'|',empresa) from " + p.amb.bancoTmp() + ".tempdistra0"), QStringLiteral("3|LOJA"));
  // Custody rows take no typing.
  p.roteiro.limpa();
  m_->CustodiaOnly(nullptr, QStringLiteral("x"));
  EXPECT_EQ(p.roteiro.textos(),
            QStringList{QStringLiteral("ANA, os Resigtros de Custódia só podem ser alterados na Origem dos Dados !!!")});
  m_->FechaDistribuicao();
}

// The button follows the labels: an amount of four decimals (a 2,5 % commission
// on 333,33) split in shares of two decimals is all split when the labels read
// the same; a cent more is over, a cent less leaves the button off.
TEST_F(CprOperacoes, LiberaQuandoOsRotulosSaoIguais) {
  entrada("5", "C1", 8.3333);
  modulo(TipoConta::ComissaoPagar);
  vai(QStringLiteral("C1"));
  ASSERT_TRUE(m_->AbreRateio());
  const struct {
    double segunda;
    bool liberado;
    const char* distribuido;
    bool maior;
  } casos[] = {{3.32, false, "8,32", false}, {3.34, false, "8,34", true}, {3.33, true, "8,33", false}};
  poeD("VALORPREVISTO", 5);
  ASSERT_TRUE(gravaD());
  m_->ArqDistr.Append();
  ASSERT_TRUE(gravaD());
  for (const auto& c : casos) {
    SCOPED_TRACE(c.segunda);
    p.roteiro.limpa();
    m_->ArqDistr.Last();
    m_->ArqDistr.Edit();
    poeD("VALORPREVISTO", c.segunda);
    ASSERT_TRUE(gravaD());
    EXPECT_EQ(tela.distribuir, QStringLiteral("8,33"));
    EXPECT_EQ(tela.distribuido, QLatin1String(c.distribuido));
    EXPECT_EQ(tela.liberado, c.liberado);
    EXPECT_EQ(m_->DistribuicaoLiberada(), c.liberado);
    EXPECT_EQ(p.roteiro.textos().contains(QStringLiteral("Valor distribuído maior que o a distribuir !!!")), c.maior);
  }
  EXPECT_EQ(tela.restante, QStringLiteral("0,00"));
  m_->FechaDistribuicao();
}

// ---- The panel's opening and undo

TEST_F(CprOperacoes, AberturaDoPainelPorModo) {
  entrada("3", "P1", 100, 80, "2026-06-10");
  entrada("1", "A1", 70);
  entrada("1", "A2", 30.5);
  entrada("1", "R1", 50, 0, nullptr, "DISTRIBUIDOR", "FORNECEDOR X", "RT-00000001/a0");
  entrada("1", "D1", 40, 0, nullptr, "NORMAL", "FORNECEDOR X", "DT-00000002/a0");
  modulo(TipoConta::Pagas);
  vai(QStringLiteral("P1"));
  ASSERT_TRUE(m_->AbreRateio());
  EXPECT_EQ(tela.distribuir, QStringLiteral("80,00"));  // a paid entry splits its paid amount
  modulo(TipoConta::Pagar);
  s_->SimboloMoeda = QStringLiteral("US$");  // the work rows' amounts carry the installation's symbol
  vai(QStringLiteral("A1"));
  ASSERT_TRUE(m_->AbreRateio());
  EXPECT_EQ(tela.distribuir, QStringLiteral("70,00"));
  EXPECT_EQ(m_->ArqDistr.FieldByName(QStringLiteral("VALORPREVISTO"))->DisplayLabel(), QStringLiteral("US$ Previsto"));
  EXPECT_EQ(m_->ArqDistr.FieldByName(QStringLiteral("VALORREAL"))->DisplayLabel(), QStringLiteral("US$ Pago"));
  m_->FechaDistribuicao();
  p.roteiro.limpa();
  vai(QStringLiteral("R1"));
  EXPECT_FALSE(m_->AbreRateio());
  // Without marks the distribution refuses.
  vai(QStringLiteral("A1"));
  EXPECT_FALSE(m_->AbreDistribuicao());
  EXPECT_EQ(p.roteiro.textos(), (QStringList{QStringLiteral("ANASó é possível ratiar lançamentos do tipo Normal !!!"),
                                             QStringLiteral("selecione os eventos a serem distribuidos com duplo click !!!")}));
  // Marks whose entries were deleted elsewhere add nothing.
  marca(QStringLiteral("A1"));
  marca(QStringLiteral("A2"));
  p.executa("insert into " + p.amb.bancoTmp() + ".marcaa0 (marca) values ('999999')");
  p.executa("delete from recpag where documento='A2'");
  vai(QStringLiteral("A1"));
  ASSERT_TRUE(m_->AbreDistribuicao());
  EXPECT_EQ(tela.distribuir, QStringLiteral("70,00"));
  m_->FechaDistribuicao();
  p.roteiro.limpa();
  vai(QStringLiteral("D1"));
  EXPECT_FALSE(m_->AbreDistribuicao());
  vai(QStringLiteral("R1"));
  EXPECT_FALSE(m_->AbreDistribuicao());
  EXPECT_EQ(p.roteiro.textos(), (QStringList{QStringLiteral("esse documento já foi distribuído !!!"),
                                             QStringLiteral("ANASó é possível Distribuir lançamentos do tipo Normal !!!")}));
}

// A distribution opened on a normal paid payable refuses when another marked
// entry was settled in a distribution already (DISTRIBUIDO) or is such a
// payment (DISTRIBUIDOR), which the new payments would pay again, or is a
// receivable marked on its own list (the marks stay when the list changes
// kind), which payments out of the bank would settle; one of the payables'
// side (open or paid) is taken.
TEST_F(CprOperacoes, DistribuicaoRecusaMarcadoJaDistribuidoOuDeOutroLado) {
  entrada("3", "P1", 100, 100, "2026-06-10");
  entrada("3", "P2", 50, 50, "2026-06-10", "DISTRIBUIDO", "FORNECEDOR X", "DT-00000001/a0{M}$");
  entrada("3", "P3", 50, 50, "2026-06-10", "DISTRIBUIDOR", "FORNECEDOR X", "DT-00000001/a0");
  entrada("2", "R1", 30, 0, nullptr, "NORMAL", "JOAO");
  entrada("1", "A1", 20);
  const QString normal = QStringLiteral(": só é possível Distribuir lançamentos do tipo Normal !!!");
  const struct {
    const char* outro;
    TipoConta lista;
    QString recusa;
  } casos[] = {{"P2", TipoConta::Pagas, "] é do tipo DISTRIBUIDO" + normal},
               {"P3", TipoConta::Pagas, "] é do tipo DISTRIBUIDOR" + normal},
               {"R1", TipoConta::Receber,
                QStringLiteral("] é de outro tipo de conta que o lançamento atual: desmarque-o para distribuir !!!")},
               {"A1", TipoConta::Pagar, QString()}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.outro);
    p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
    modulo(c.lista);
    marca(QLatin1String(c.outro));
    modulo(TipoConta::Pagas);
    marca(QStringLiteral("P1"));
    vai(QStringLiteral("P1"));
    p.roteiro.limpa();
    EXPECT_EQ(m_->AbreDistribuicao(), c.recusa.isEmpty());
    EXPECT_EQ(p.roteiro.textos(), c.recusa.isEmpty() ? QStringList()
                                                     : QStringList{QStringLiteral("ANA, o lançamento marcado [") +
                                                                   QLatin1String(c.outro) + c.recusa});
    EXPECT_EQ(m_->ArqDistr.Active(), c.recusa.isEmpty());
    if (c.recusa.isEmpty()) EXPECT_EQ(tela.distribuir, QStringLiteral("120,00"));
    m_->FechaDistribuicao();
  }
}

// ---- Execution

TEST_F(CprOperacoes, RateioEmTresPartesEDesfeito) {
  entrada("1", "A1", 100);
  modulo(TipoConta::Pagar);
  vai(QStringLiteral("A1"));
  const QString origem = valor("select recno from recpag where documento='A1'");
  ASSERT_TRUE(m_->AbreRateio());
  const double partes[] = {50, 30, 20};
  const char* centros[] = {"DESPESAS", "GERAL", "DESPESAS"};
  for (int i = 0; i < 3; ++i) {
    if (i) m_->ArqDistr.Append();
    poeD("VALORPREVISTO", partes[i]);
    poeD("custoprincipal", QString::fromLatin1(centros[i]));
    poeD("custosecundario", QStringLiteral("ALUGUEL"));
    poeD("historico", QStringLiteral("parte d'%1").arg(i + 1));
    poeD("DATAVENCIMENTO", QDate(2026, 6, 20 + i));
    ASSERT_TRUE(gravaD());
  }
  ASSERT_TRUE(m_->DistribuicaoLiberada());
  p.roteiro.limpa();
  ASSERT_TRUE(m_->ExecutaDistribuicao());
  const QString numero = valor("select documentoauxiliar from recpag where documento='A1'");
  EXPECT_TRUE(numero.startsWith(QStringLiteral("RT-"))) << numero.toStdString();
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("Todos os valores foram ratiados. Número ") + numero});
  EXPECT_EQ(p.roteiro.ultima().titulo, QStringLiteral("Sucesso"));
  EXPECT_EQ(linha(QStringLiteral("A1")), QStringLiteral("1|100.00|0.00|-|DISTRIBUIDOR|") + numero + QStringLiteral("|NÃO"));
  EXPECT_EQ(linhas("select concat_ws('|',tipo,round(valorprevisto,2),round(valorreal,2),datapagamento,datavencimento,"
                   "tipolancamento,numerodocumento,conciliado,historico,anexado,id_recpag=recno,nf) from recpag where "
                   "documento='" + numero + "' and documentoauxiliar='" + numero + "' order by recno"),
            (QStringList{"3|50.00|50.00|2026-06-20|2026-06-20|DISTRIBUIDO|Ref:[A1]|SIM|parte d'1||1|NF1",
                         "3|30.00|30.00|2026-06-21|2026-06-21|DISTRIBUIDO|Ref:[A1]|SIM|parte d'2||1|NF1",
                         "3|20.00|20.00|2026-06-22|2026-06-22|DISTRIBUIDO|Ref:[A1]|SIM|parte d'3||1|NF1"}));
  EXPECT_TRUE(marcas().isEmpty());

  // The undo: shares gone, the origin normal with its amounts.
  modulo(TipoConta::Pagar);
  vai(QStringLiteral("A1"));
  EXPECT_EQ(tela.dicaRateio, QStringLiteral("Desfazer Rateio"));
  p.roteiro.responde(QStringLiteral("SIM"));
  m_->DesfazRateio();
  EXPECT_EQ(linha(QStringLiteral("A1")), QStringLiteral("1|100.00|0.00|-|NORMAL||NÃO"));
  EXPECT_EQ(valor("select count(*) from recpag"), QStringLiteral("1"));
  EXPECT_EQ(valor("select recno from recpag"), origem);
}

// The grid checked each row's centre and plan as it was typed; 12 then moves a
// centre to the revenue side or renames a plan before a0 executes: the
// apportionment is refused naming it, and nothing is written.
TEST_F(CprOperacoes, RateioComCentroMudadoEmOutraEstacaoNaoGrava) {
  DuasEstacoes e(p.amb);
  for (const CadastroMudado& c : CentroEPlanoMudados(QStringLiteral("GERAL"), QStringLiteral("ALUGUEL"))) {
    SCOPED_TRACE(c.Muda.toStdString());
    rateioDeA1(QStringLiteral("DESPESAS"), QStringLiteral("GERAL"));
    if (HasFatalFailure()) return;
    e.B.executa(c.Muda);
    p.roteiro.limpa();
    EXPECT_FALSE(m_->ExecutaDistribuicao());
    e.B.executa(c.Desfaz);
    EXPECT_TRUE(p.roteiro.textos().join(u'|').contains(c.Recusa))
        << p.roteiro.textos().join(u'|').toStdString();
    EXPECT_EQ(linhas("select concat_ws('|',documento,tipolancamento) from recpag"), QStringList{"A1|NORMAL"});
    m_->FechaDistribuicao();
  }
}

// The shares take A1's company and supplier as a0 opened the apportionment; 12
// then changes one of them on A1 before a0 executes: the apportionment is
// refused naming it, and nothing is written, where the shares were stored
// under the old names.
TEST_F(CprOperacoes, RateioDeLancamentoMudadoEmOutraEstacaoNaoGrava) {
  DuasEstacoes e(p.amb);
  const struct {
    const char *muda, *recusa;
  } casos[] = {{"update recpag set cliente='FORNECEDOR Y' where documento='A1'",
                "o lançamento [A1] foi alterado em outra estação: o cliente / fornecedor [FORNECEDOR X] agora é "
                "[FORNECEDOR Y]; nada foi gravado !!!"},
               {"update recpag set empresa='FILIAL' where documento='A1'", "a empresa [LOJA] agora é [FILIAL]"},
               // The document and invoice the shares carry ("Ref:[A1]", NF1).
               {"update recpag set documento='A2' where documento='A1'", "o documento [A1] agora é [A2]"},
               {"update recpag set nf='NF2' where documento='A1'", "a nota fiscal [NF1] agora é [NF2]"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.muda);
    rateioDeA1(QStringLiteral("DESPESAS"), QStringLiteral("DESPESAS"));
    if (HasFatalFailure()) return;
    e.B.executa(QString::fromLatin1(c.muda));
    p.roteiro.limpa();
    EXPECT_FALSE(m_->ExecutaDistribuicao());
    EXPECT_TRUE(p.roteiro.textos().join(u'|').contains(QString::fromUtf8(c.recusa)))
        << p.roteiro.textos().join(u'|').toStdString();
    EXPECT_EQ(linhas("select tipolancamento from recpag"), QStringList{"NORMAL"});
    m_->FechaDistribuicao();
  }
}

// The grid checked the row's payment form as it was typed, and the panel
// listed its account and took its company; 12 then renames or deletes one
// before a0 executes: the distribution is refused naming it, and the marked
// entries stay open with no payment written.
TEST_F(CprOperacoes, DistribuicaoComFormaMudadaEmOutraEstacaoNaoGrava) {
  DuasEstacoes e(p.amb);
  const struct {
    const char *muda, *desfaz, *recusa;
  } mudancas[] = {{"update formapag set descricao='BOLETO X' where descricao='BOLETO'",
                   "update formapag set descricao='BOLETO' where descricao='BOLETO X'",
                   "a forma de pagamento [BOLETO] foi excluída ou alterada em outra estação"},
                  {"delete from formapag where descricao='BOLETO'",
                   "insert into formapag (descricao,administracao,ativo) values ('BOLETO',0,'S')",
                   "a forma de pagamento [BOLETO] foi excluída ou alterada em outra estação"},
                  {"update conta set clienteconta='BANCO 1X' where clienteconta='BANCO 1'",
                   "update conta set clienteconta='BANCO 1' where clienteconta='BANCO 1X'",
                   "a conta [BANCO 1] foi excluída ou alterada em outra estação"},
                  {"delete from conta where clienteconta='BANCO 1'",
                   "insert into conta (clienteconta,ativa) values ('BANCO 1','S')",
                   "a conta [BANCO 1] foi excluída ou alterada em outra estação"},
                  // The row's company, the payment's.
                  {"update empresa set descricao='MATRIZ' where descricao='LOJA'",
                   "update empresa set descricao='LOJA' where descricao='MATRIZ'",
                   "a empresa [LOJA] foi excluída ou alterada em outra estação: nada foi gravado !!!"},
                  {"delete from empresa where descricao='LOJA'",
                   "insert into empresa (descricao,ativo) values ('LOJA','S')",
                   "a empresa [LOJA] foi excluída ou alterada em outra estação: nada foi gravado !!!"}};
  for (const auto& [muda, desfaz, recusa] : mudancas) {
    SCOPED_TRACE(muda);
    p.executa("delete from recpag");
    p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
    entrada("1", "A1", 70);
    entrada("1", "A2", 30);
    modulo(TipoConta::Pagar);
    marca(QStringLiteral("A1"));
    marca(QStringLiteral("A2"));
    vai(QStringLiteral("A1"));
    ASSERT_TRUE(m_->AbreDistribuicao());
    poeD("formapagamento", QStringLiteral("BOLETO"));
    poeD("numerodocumento", QStringLiteral("CHQ 123"));
    ASSERT_TRUE(gravaD());
    ASSERT_TRUE(m_->DistribuicaoLiberada());
    e.B.executa(QString::fromLatin1(muda));
    p.roteiro.limpa();
    EXPECT_FALSE(m_->ExecutaDistribuicao());
    e.B.executa(QString::fromLatin1(desfaz));
    EXPECT_TRUE(p.roteiro.textos().join(u'|').contains(QString::fromUtf8(recusa)))
        << p.roteiro.textos().join(u'|').toStdString();
    EXPECT_EQ(linhas("select concat_ws('|',documento,tipolancamento,tipo) from recpag order by documento"),
              (QStringList{"A1|NORMAL|1", "A2|NORMAL|1"}));
    m_->FechaDistribuicao();
  }
}

// The payments take their kind and invoice from the entry a0's list stands
// on, the operation's number its company: 12 gives it another invoice (A1,
// marked), kind or company (A3, not marked), or deletes it, before a0 executes: the distribution is refused naming it, and
// the marked entries stay open with no payment written.
TEST_F(CprOperacoes, DistribuicaoDeLancamentoAtualMudadoEmOutraEstacaoNaoGrava) {
  DuasEstacoes e(p.amb);
  const struct {
    const char *atual, *muda, *recusa;
  } casos[] = {{"A1", "update recpag set nf='NF2' where documento='A1'",
                "o lançamento [A1] foi alterado em outra estação: a nota fiscal [NF1] agora é [NF2]; nada foi "
                "gravado !!!"},
               {"A3", "update recpag set tipo='2' where documento='A3'", "o tipo [1] agora é [2]"},
               // Its company, under whose counter the operation's number is drawn.
               {"A3", "update recpag set empresa='MATRIZ' where documento='A3'", "a empresa [LOJA] agora é [MATRIZ]"},
               {"A3", "delete from recpag where documento='A3'",
                "o lançamento [A3] foi excluído em outra estação; nada foi gravado !!!"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.muda);
    p.executa("delete from recpag");
    p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
    entrada("1", "A1", 70);
    entrada("1", "A2", 30);
    entrada("1", "A3", 10);
    modulo(TipoConta::Pagar);
    marca(QStringLiteral("A1"));
    marca(QStringLiteral("A2"));
    vai(QLatin1String(c.atual));
    ASSERT_TRUE(m_->AbreDistribuicao());
    poeD("formapagamento", QStringLiteral("BOLETO"));
    ASSERT_TRUE(gravaD());
    ASSERT_TRUE(m_->DistribuicaoLiberada());
    e.B.executa(QString::fromLatin1(c.muda));
    p.roteiro.limpa();
    EXPECT_FALSE(m_->ExecutaDistribuicao());
    EXPECT_TRUE(p.roteiro.textos().join(u'|').contains(QString::fromUtf8(c.recusa)))
        << p.roteiro.textos().join(u'|').toStdString();
    EXPECT_EQ(linhas("select concat_ws('|',documento,tipolancamento,tipo) from recpag where documento<>'A3' order by "
                     "documento"),
              (QStringList{"A1|NORMAL|1", "A2|NORMAL|1"}));
    m_->FechaDistribuicao();
  }
}

// A paid entry whose difference was posted ("D") and is then marked ("ZD")
// and distributed loses the mark and keeps the stamp (it was cleared whole, and
// the difference could be posted a second time); an unmarked stamp is as read.
TEST_F(CprOperacoes, DistribuicaoGuardaOCarimboDaDiferenca) {
  entrada("3", "P1", 50, 50, "2026-06-05");
  p.executa("update recpag set anexado='D' where documento='P1'");
  modulo(TipoConta::Pagas);
  marca(QStringLiteral("P1"));
  EXPECT_EQ(valor("select anexado from recpag where documento='P1'"), QStringLiteral("ZD"));
  vai(QStringLiteral("P1"));
  ASSERT_TRUE(m_->AbreDistribuicao());
  poeD("formapagamento", QStringLiteral("DINHEIRO"));
  ASSERT_TRUE(gravaD());
  ASSERT_TRUE(m_->ExecutaDistribuicao());
  EXPECT_EQ(valor("select concat(tipolancamento,'|',anexado) from recpag where documento='P1'"),
            QStringLiteral("DISTRIBUIDO|D"));
}

// Marked entries whose anexado another workstation ("12") rewrote while a0's
// distribution panel stood open: the distribution takes off a0's grouping mark
// alone, and what is no mark stays whole. 12 unmarking a marked "D" leaves "D"
// (it used to be cleared, so the difference could be posted again); a
// workstation stamp "z1" (machine numbers are lower case) is no grouping mark
// ("Z"): it takes one in front and keeps its letter when the mark goes.
TEST_F(CprOperacoes, DistribuicaoGuardaOAnexadoQueNaoEMarca) {
  DuasEstacoes e(p.amb);
  const struct {
    const char *antes, *marcado, *outra, *fica;
  } casos[] = {
      {"D", "ZD", "update recpag set anexado='D' where documento='P1'", "D"},
      {"z1", "Zz1", nullptr, "z1"},
      {"", "Z", "update recpag set anexado='12' where documento='P1'", "12"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.antes);
    p.executa("delete from recpag");
    p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
    RemoveMarca(QStringLiteral("e"));
    entrada("3", "P1", 50, 50, "2026-06-05");
    p.executa(QStringLiteral("update recpag set anexado='%1' where documento='P1'").arg(QLatin1String(c.antes)));
    modulo(TipoConta::Pagas);
    marca(QStringLiteral("P1"));
    EXPECT_EQ(valor("select anexado from recpag where documento='P1'"), QLatin1String(c.marcado));
    vai(QStringLiteral("P1"));
    ASSERT_TRUE(m_->AbreDistribuicao());
    if (c.outra) e.B.executa(QLatin1String(c.outra));
    poeD("formapagamento", QStringLiteral("DINHEIRO"));
    ASSERT_TRUE(gravaD());
    ASSERT_TRUE(m_->ExecutaDistribuicao());
    EXPECT_EQ(valor("select concat(tipolancamento,'|',anexado) from recpag where documento='P1'"),
              QStringLiteral("DISTRIBUIDO|") + QLatin1String(c.fica));
  }
}

// Closing the payables list clears the grouping marks ("Z" in front) of the
// workstation's marked rows and nothing else: a settling workstation's stamp
// "z1" or "za" is no mark and keeps its first letter, where the collation,
// blind to case, took it for one.
TEST_F(CprOperacoes, LimpezaDasMarcasNaoTocaCarimboDeEstacao) {
  p.executa("delete from recpag");
  const struct {
    const char *doc, *antes, *depois;
  } casos[] = {{"E1", "z1", "z1"}, {"E2", "za", "za"}, {"E3", "Zz1", "z1"}, {"E4", "ZD", "D"}, {"E5", "Z", ""}};
  for (const auto& c : casos) {
    entrada("1", QLatin1String(c.doc), 10);
    p.executa(QStringLiteral("update recpag set anexado='%1' where documento='%2'")
                  .arg(QLatin1String(c.antes), QLatin1String(c.doc)));
  }
  QList<qint64> marcadas;
  for (const QString& r : linhas("select recno from recpag")) marcadas << r.toLongLong();
  ParametrosSql marcas;
  ExecutaSqlLancamento(ComandoLimpaAgrupamento(marcadas, marcas), marcas, p.rede());
  for (const auto& c : casos)
    EXPECT_EQ(valor(QStringLiteral("select anexado from recpag where documento='%1'").arg(QLatin1String(c.doc))),
              QLatin1String(c.depois))
        << c.doc;
}

// "Agrupar" lists the marked entries first: those with the grouping mark in
// front ("Z", "ZD", "Zz1"), then the others, a stamp "z1" of workstation z1
// among them (the collation, blind to case, put it ahead of the marks).
TEST_F(CprOperacoes, AgruparListaPrimeiroSoOsMarcados) {
  p.executa("delete from recpag");
  const std::pair<const char*, const char*> entradas[] = {{"E1", "z1"}, {"E2", "Z"}, {"E3", ""},
                                                          {"E4", "ZD"}, {"E5", "Zz1"}, {"E6", "D"}};
  for (const auto& [doc, anexado] : entradas) {
    entrada("1", QLatin1String(doc), 10);
    p.executa(QStringLiteral("update recpag set anexado='%1' where documento='%2'")
                  .arg(QLatin1String(anexado), QLatin1String(doc)));
  }
  modulo(TipoConta::Pagar);
  e_.AgruparMarcados = true;
  m_->AbrirContas(e_.OrdemLista);
  QStringList marcados, outros;
  for (m_->RecPag.First(); !m_->RecPag.Eof(); m_->RecPag.Next())
    (marcados.size() < 3 ? marcados : outros) << m_->RecPag.FieldByName(QStringLiteral("Documento"))->AsString();
  std::sort(marcados.begin(), marcados.end());
  std::sort(outros.begin(), outros.end());
  EXPECT_EQ(marcados, (QStringList{"E2", "E4", "E5"}));
  EXPECT_EQ(outros, (QStringList{"E1", "E3", "E6"}));
}

TEST_F(CprOperacoes, DistribuicaoComChequeEPagoAntesEDesfeita) {
  entrada("1", "A1", 70);
  entrada("1", "A2", 30);
  entrada("3", "P1", 50, 50, "2026-06-05");
  modulo(TipoConta::Pagar);
  const QStringList antes = retrato();
  marca(QStringLiteral("A1"));
  marca(QStringLiteral("A2"));
  vai(QStringLiteral("A1"));
  ASSERT_TRUE(m_->AbreDistribuicao());
  EXPECT_EQ(tela.distribuir, QStringLiteral("100,00"));
  poeD("formapagamento", QStringLiteral("BOLETO"));
  poeD("numerodocumento", QStringLiteral("CHQ 123"));
  poeD("DATAPAGAMENTO", QDate(2026, 6, 15));
  poeD("VALORREAL", 60);
  poeD("VALORPREVISTO", 60);
  ASSERT_TRUE(gravaD());
  m_->ArqDistr.Append();
  poeD("formapagamento", QStringLiteral("BOLETO"));
  poeD("numerodocumento", QStringLiteral("CHQ 124"));
  poeD("DATAPAGAMENTO", QVariant());
  poeD("VALORREAL", QVariant());
  ASSERT_TRUE(gravaD());
  ASSERT_TRUE(m_->DistribuicaoLiberada());
  p.roteiro.limpa();
  ASSERT_TRUE(m_->ExecutaDistribuicao());
  const QString numero = valor("select documento from recpag where tipolancamento='DISTRIBUIDOR' limit 1");
  EXPECT_TRUE(numero.startsWith(QStringLiteral("DT-")));
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("Todos os Valores Foram Distribuidos. Número ") + numero});
  EXPECT_EQ(linha(QStringLiteral("A1")), "3|70.00|70.00|2026-06-15|DISTRIBUIDO|" + numero + "{M}|SIM");
  EXPECT_EQ(linha(QStringLiteral("A2")), "3|30.00|30.00|2026-06-15|DISTRIBUIDO|" + numero + "{M}|SIM");
  EXPECT_EQ(linhas("select concat_ws('|',tipo,round(valorprevisto,2),round(coalesce(valorreal,0),2),"
                   "coalesce(datapagamento,'-'),numerodocumento,conciliado,documentoauxiliar) from recpag where "
                   "tipolancamento='DISTRIBUIDOR' order by recno"),
            (QStringList{"3|60.00|60.00|2026-06-15|CHQ 123|NÃO|" + numero, "1|40.00|0.00|-|CHQ 124|NÃO|" + numero}));
  EXPECT_TRUE(marcas().isEmpty());
  EXPECT_LT(PosicaoMarca(valor("select recno from recpag where documento='A1'")), 0);
  EXPECT_TRUE(linhas("select recno from recpag where anexado<>''").isEmpty());

  // A paid entry keeps its date and amount with "{M}$".
  modulo(TipoConta::Pagas);
  marca(QStringLiteral("P1"));
  vai(QStringLiteral("P1"));
  ASSERT_TRUE(m_->AbreDistribuicao());
  poeD("formapagamento", QStringLiteral("DINHEIRO"));
  ASSERT_TRUE(gravaD());
  ASSERT_TRUE(m_->ExecutaDistribuicao());
  const QString segundo = GrupoDistribuicao(valor("select documentoauxiliar from recpag where documento='P1'"));
  EXPECT_EQ(linha(QStringLiteral("P1")), "3|50.00|50.00|2026-06-05|DISTRIBUIDO|" + segundo + "{M}$|SIM");

  // Undo both: the open ones return open, the paid one only to normal.
  modulo(TipoConta::Pagas);
  vai(QStringLiteral("P1"));
  EXPECT_EQ(tela.dicaDistribuir, QStringLiteral("Desfazer distribuir valores (Alt + U)"));
  p.roteiro.responde(QStringLiteral("SIM"));
  m_->DesfazDistribuicao();
  EXPECT_EQ(linha(QStringLiteral("P1")), QStringLiteral("3|50.00|50.00|2026-06-05|NORMAL|-|NÃO"));
  vai(QStringLiteral("A1"));
  p.roteiro.responde(QStringLiteral("SIM"));
  m_->DesfazDistribuicao();
  EXPECT_EQ(linha(QStringLiteral("A1")), QStringLiteral("1|70.00|0.00|-|NORMAL|-|NÃO"));
  EXPECT_EQ(linha(QStringLiteral("A2")), QStringLiteral("1|30.00|0.00|-|NORMAL|-|NÃO"));
  EXPECT_EQ(valor("select count(*) from recpag where tipolancamento='DISTRIBUIDOR'"), QStringLiteral("0"));
  // "NAO" changes nothing.
  (void)antes;
}

TEST_F(CprOperacoes, CustodiaQuitaNosValoresDaCustodia) {
  entrada("2", "C1", 100, 0, nullptr, "NORMAL", "JOAO");
  entrada("2", "C2", 200, 0, nullptr, "NORMAL", "JOAO");
  modulo(TipoConta::Receber);
  const QString c1 = valor("select recno from recpag where documento='C1'");
  const QString c2 = valor("select recno from recpag where documento='C2'");
  vai(QStringLiteral("C1"));
  ASSERT_TRUE(m_->AbreRateio());
  m_->FechaDistribuicao();
  m_->Modo = ModoDistribuicao::Custodia;
  const QString t = p.amb.bancoTmp() + ".tempdistra0";
  p.executa("insert into " + t + " (empresa,documento,datavencimento,valorprevisto,datapagamento,valorreal) values ('" +
            c1 + "','C1','2026-06-20',100,'2026-06-16',97.5),('" + c2 +
            "','C2','2026-06-20',200,'2026-06-16',195),('999999','X','2026-06-20',1,'2026-06-16',1)");
  p.roteiro.limpa();
  ASSERT_TRUE(m_->ExecutaDistribuicao(QStringLiteral("BANCO 1"), QStringLiteral("CARTAO")));
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("Todos os valores foram custódiados.")});
  EXPECT_EQ(linhas("select concat_ws('|',tipo,round(valorreal,2),datapagamento,clienteconta,formapagamento,operador) "
                   "from recpag order by documento"),
            (QStringList{"4|97.50|2026-06-16|BANCO 1|CARTAO|ANA", "4|195.00|2026-06-16|BANCO 1|CARTAO|ANA"}));
}

// The panel listed the custody's account and form when it opened; 12 deletes,
// renames or disables one before a0 executes: the custody is refused naming it, and the
// cheques stay open.
TEST_F(CprOperacoes, CustodiaComContaOuFormaMudadaEmOutraEstacaoNaoGrava) {
  DuasEstacoes e(p.amb);
  const struct {
    const char *muda, *desfaz, *recusa;
  } casos[] = {{"update conta set clienteconta='BANCO 1X' where clienteconta='BANCO 1'",
                "update conta set clienteconta='BANCO 1' where clienteconta='BANCO 1X'",
                "a conta [BANCO 1] foi excluída ou alterada em outra estação"},
               {"update conta set ativa='N' where clienteconta='BANCO 1'",
                "update conta set ativa='S' where clienteconta='BANCO 1'",
                "a conta [BANCO 1] foi excluída ou alterada em outra estação"},
               {"delete from formapag where descricao='CARTAO'",
                "insert into formapag (descricao,administracao,ativo) values ('CARTAO',3,'S')",
                "a forma de pagamento [CARTAO] foi excluída ou alterada em outra estação"}};
  entrada("2", "C1", 100, 0, nullptr, "NORMAL", "JOAO");
  const QString c1 = valor("select recno from recpag where documento='C1'");
  modulo(TipoConta::Receber);
  m_->Modo = ModoDistribuicao::Custodia;
  const QString t = p.amb.bancoTmp() + ".tempdistra0";
  p.executa("delete from " + t);
  p.executa("insert into " + t + " (empresa,documento,datavencimento,valorprevisto,datapagamento,valorreal) values ('" +
            c1 + "','C1','2026-06-20',100,'2026-06-16',97.5)");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.muda);
    p.roteiro.limpa();
    bool gravou = true;
    {
      kvtest::AntesDoComando outra([](const QString&) { return true; },
                                   [&] { e.B.executa(QString::fromLatin1(c.muda)); });
      gravou = m_->ExecutaDistribuicao(QStringLiteral("BANCO 1"), QStringLiteral("CARTAO"));
      EXPECT_TRUE(outra.disparou());
    }
    e.B.executa(QString::fromLatin1(c.desfaz));
    EXPECT_FALSE(gravou);
    EXPECT_TRUE(p.roteiro.textos().join(u'|').contains(QString::fromUtf8(c.recusa)))
        << p.roteiro.textos().join(u'|').toStdString();
    EXPECT_EQ(linhas("select concat_ws('|',tipo,round(coalesce(valorreal,0),2),clienteconta) from recpag"),
              QStringList{"2|0.00|BANCO 1"});
  }
}

// ---- Two workstations

// a0 opened the panel on entries 12 then apportioned, distributed or changed:
// a0's execution (or undo) is refused with a message naming the entry, and
// nothing of it is written.
TEST_F(CprOperacoes, PainelSobreLancamentoQueOutraEstacaoMudouNaoGrava) {
  DuasEstacoes e(p.amb);
  const auto rateio = [this] {
    vai(QStringLiteral("A1"));
    ASSERT_TRUE(m_->AbreRateio());
    poeD("VALORPREVISTO", 70);
    ASSERT_TRUE(gravaD());
  };
  const auto distribuicao = [this] {
    marca(QStringLiteral("A1"));
    marca(QStringLiteral("A2"));
    vai(QStringLiteral("A1"));
    ASSERT_TRUE(m_->AbreDistribuicao());
    poeD("VALORPREVISTO", 100);
    ASSERT_TRUE(gravaD());
  };
  const struct {
    const char* nome;
    std::function<void()> abre;
    const char* outra;
    const char* recusa;
  } casos[] = {
      {"rateio: 12 ratiou o lançamento", rateio,
       "update recpag set tipolancamento='DISTRIBUIDOR',documentoauxiliar='RT-9' where documento='A1'",
       "o lançamento [A1] foi baixado ou alterado em outra estação (agora: tipo 1, DISTRIBUIDOR"},
      {"rateio: 12 mudou o valor", rateio, "update recpag set valorprevisto=130 where documento='A1'",
       "o valor previsto do lançamento [A1] foi alterado em outra estação de R$ 70,00 para R$ 130,00"},
      {"distribuição: 12 distribuiu um dos lançamentos", distribuicao,
       "update recpag set tipolancamento='DISTRIBUIDO',tipo='3',valorreal=30,datapagamento='2026-06-15',"
       "documentoauxiliar='DT-9{M}' where documento='A2'",
       "o lançamento [A2] foi baixado ou alterado em outra estação (agora: tipo 3, DISTRIBUIDO, pago R$ 30,00 em "
       "15/06/2026"},
      {"distribuição: 12 pagou um dos lançamentos", distribuicao,
       "update recpag set tipo='3',valorreal=70,datapagamento='2026-06-14' where documento='A1'",
       "o lançamento [A1] foi baixado ou alterado em outra estação (agora: tipo 3, NORMAL, pago R$ 70,00 em 14/06/2026"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from recpag");
    p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
    RemoveMarca(QStringLiteral("e"));
    entrada("1", "A1", 70);
    entrada("1", "A2", 30);
    modulo(TipoConta::Pagar);
    c.abre();
    e.B.executa(QString::fromUtf8(c.outra));
    const QStringList antes = retrato();
    p.roteiro.limpa();
    EXPECT_FALSE(m_->ExecutaDistribuicao());
    EXPECT_EQ(retrato(), antes);
    ASSERT_EQ(p.roteiro.textos().size(), 1);
    EXPECT_TRUE(p.roteiro.textos()[0].contains(QString::fromUtf8(c.recusa))) << p.roteiro.textos()[0].toStdString();
    m_->FechaDistribuicao();
  }

  // The undo of an apportionment 12 undid and made again, and of a
  // distribution 12 undid, since a0 listed them: a0 is told, nothing changes.
  const struct {
    const char* nome;
    TipoConta lista;
    std::function<void()> semeia;
    QStringList outra;
    void (TCprArquivos::*desfaz)();
    const char* recusa;
  } desfazer[] = {
      {"rateio", TipoConta::Pagar,
       [this] {
         entrada("1", "A1", 70, 0, nullptr, "DISTRIBUIDOR", "FORNECEDOR X", "RT-1");
         entrada("3", "RT-1", 70, 70, "2026-06-15", "DISTRIBUIDO", "FORNECEDOR X", "RT-1");
       },
       {"delete from recpag where documento='RT-1'",
        "update recpag set tipolancamento='DISTRIBUIDOR',documentoauxiliar='RT-2' where documento='A1'",
        "insert into recpag (tipo,documento,valorprevisto,valorreal,tipolancamento,documentoauxiliar) values "
        "('3','RT-2',70,70,'DISTRIBUIDO','RT-2')"},
       &TCprArquivos::DesfazRateio, "o rateio do lançamento [A1] já foi desfeito ou refeito em outra estação"},
      {"distribuição", TipoConta::Pagas,
       [this] {
         entrada("3", "A1", 70, 70, "2026-06-15", "DISTRIBUIDO", "FORNECEDOR X", "DT-1{M}");
         entrada("3", "DT-1", 70, 70, "2026-06-15", "DISTRIBUIDOR", "FORNECEDOR X", "DT-1");
       },
       {"delete from recpag where documentoauxiliar='DT-1'",
        "update recpag set tipolancamento='NORMAL',tipo='1',valorreal=null,datapagamento=null,documentoauxiliar=null "
        "where documento='A1'"},
       &TCprArquivos::DesfazDistribuicao, "a distribuição DT-1 já foi desfeita em outra estação"},
  };
  for (const auto& d : desfazer) {
    SCOPED_TRACE(d.nome);
    p.executa("delete from recpag");
    d.semeia();
    modulo(d.lista);
    vai(QStringLiteral("A1"));
    for (const QString& sql : d.outra) e.B.executa(sql);
    const QStringList antes = retrato();
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("SIM"));
    ((*m_).*d.desfaz)();
    EXPECT_EQ(retrato(), antes);
    ASSERT_EQ(p.roteiro.textos().size(), 2);
    EXPECT_TRUE(p.roteiro.textos()[1].contains(QString::fromUtf8(d.recusa))) << p.roteiro.textos()[1].toStdString();
  }
}

// A distribution undone at one workstation holds only its own rows until it
// commits: a sale's receivable stored meanwhile at another till is stored at once.
TEST_F(CprOperacoes, DesfazerDistribuicaoNaoPrendeOsOutrosLancamentos) {
  DuasEstacoes e(p.amb);
  e.B.executa("set session innodb_lock_wait_timeout=1");
  entrada("1", "TR-1", 40, 0, nullptr, "NORMAL", "FORNECEDOR X", "DOC-1");
  entrada("2", "TR-1", 40, 0, nullptr, "NORMAL", "FORNECEDOR X", "DOC-1");
  entrada("3", "A1", 70, 70, "2026-06-15", "DISTRIBUIDO", "FORNECEDOR X", "DT-1{M}");
  entrada("3", "DT-1", 70, 70, "2026-06-15", "DISTRIBUIDOR", "FORNECEDOR X", "DT-1");
  modulo(TipoConta::Pagas);
  vai(QStringLiteral("A1"));
  int espera = -1;
  kvtest::AntesDoComando venda12(
      [](const QString& sql) { return sql.contains(QLatin1String("set tipolancamento='NORMAL'")); },
      [&] {
        TZQuery q(e.B.Rede.get());
        q.SQL.SetText("insert into recpag (empresa,tipo,documento,valorprevisto,tipolancamento) values "
                      "('LOJA','2','VN-9-F01',5,'NORMAL')");
        try {
          q.ExecSQL();
          espera = 0;
        } catch (const EDatabaseError& erro) {
          espera = erro.code();
        }
      });
  p.roteiro.responde(QStringLiteral("SIM"));
  m_->DesfazDistribuicao();
  EXPECT_TRUE(venda12.disparou());
  EXPECT_EQ(espera, 0);
  EXPECT_EQ(linha(QStringLiteral("A1")), QStringLiteral("1|70.00|0.00|-|NORMAL|-|NÃO"));
  EXPECT_EQ(valor("select count(*) from recpag where documento in ('DT-1','VN-9-F01')"), QStringLiteral("1"));
}

// A distribution's payment out of the bank that the bank statement was
// reconciled with (at 12, after a0 listed it) stays with its reconciliation:
// a0's undo is refused naming the payment, and nothing changes. A commission's
// payment, written reconciled by the distribution itself, is undone.
TEST_F(CprOperacoes, DesfazerDistribuicaoComPagamentoConciliado) {
  DuasEstacoes e(p.amb);
  const struct {
    const char* nome;
    const char* tipo;  // the settled entry's and the payment's kind
    TipoConta lista;
    const char* outra;  // 12's write after a0 listed
    const char* recusa;  // "" when the undo runs
    const char* fica;    // A1 after the undo
  } casos[] = {
      {"12 conciliou o pagamento", "3", TipoConta::Pagas,
       "update recpag set conciliado='SIM' where documento='DT-1' and tipolancamento='DISTRIBUIDOR'",
       "ANA, não foi possível desfazer a distribuição, nada foi alterado !!!\r\n\r\no pagamento de R$ 70,00 "
       "[CHQ-0001] da distribuição DT-1 está conciliado com o banco: desfaça a conciliação dele antes de desfazer a "
       "distribuição",
       ""},
      {"recebimento conciliado", "4", TipoConta::Recebido,
       "update recpag set conciliado='SIM' where documento='DT-1' and tipolancamento='DISTRIBUIDOR'",
       "o pagamento de R$ 70,00 [CHQ-0001] da distribuição DT-1 está conciliado com o banco", ""},
      {"12 conciliou outra conta", "3", TipoConta::Pagas,
       "update recpag set conciliado='SIM' where documento='TR-1'", "", "1|70.00|0.00|-|NORMAL|-|NÃO"},
      {"comissão", "6", TipoConta::ComissaoPaga, "update recpag set conciliado='SIM' where documento='DT-1'", "",
       "5|70.00|0.00|-|NORMAL|-|NÃO"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from recpag");
    entrada(c.tipo, "A1", 70, 70, "2026-06-15", "DISTRIBUIDO", "FORNECEDOR X", "DT-1{M}");
    entrada(c.tipo, "DT-1", 70, 70, "2026-06-15", "DISTRIBUIDOR", "FORNECEDOR X", "DT-1");
    entrada("3", "TR-1", 40, 40, "2026-06-15", "NORMAL", "FORNECEDOR X", "");
    p.executa("update recpag set conciliado='SIM' where documento='A1'");
    modulo(c.lista);
    vai(QStringLiteral("A1"));
    e.B.executa(QString::fromUtf8(c.outra));
    const QStringList antes = retrato();
    p.roteiro.limpa();
    p.roteiro.responde(QStringLiteral("SIM"));
    m_->DesfazDistribuicao();
    if (*c.recusa) {
      EXPECT_EQ(retrato(), antes);
      ASSERT_EQ(p.roteiro.textos().size(), 2);
      EXPECT_TRUE(p.roteiro.textos()[1].contains(QString::fromUtf8(c.recusa))) << p.roteiro.textos()[1].toStdString();
    } else {
      EXPECT_EQ(linha(QStringLiteral("A1")), QString::fromUtf8(c.fica));
      EXPECT_EQ(valor("select count(*) from recpag where documento='DT-1'"), QStringLiteral("0"));
    }
  }
}

// a0 listed the open receivable R1; 12 then settled it (stamping anexado with
// its number, as the account centre does), stamped it, deleted it or marked it
// too. a0's double click marks it only where what 12 wrote is the grouping mark
// itself; otherwise a message, no mark, and 12's stamp stays. Unmarking after
// 12 stamped the entry takes the mark off a0 and leaves the stamp.
TEST_F(CprOperacoes, MarcaSobreLancamentoQueOutraEstacaoMudou) {
  DuasEstacoes e(p.amb);
  const QString recusa = QStringLiteral("ANA, o lançamento [R1] foi alterado ou excluído em outra estação: nada foi marcado !!!");
  const struct {
    const char *nome, *outra, *fica;
    bool marca;
  } casos[] = {
      {"12 baixou", "update recpag set tipo='4',valorreal=50,datapagamento='2026-06-15',anexado='12' where documento='R1'",
       "4|12", false},
      {"12 carimbou", "update recpag set anexado='12' where documento='R1'", "2|12", false},
      {"12 excluiu", "delete from recpag where documento='R1'", "", false},
      {"12 marcou também", "update recpag set anexado='Z' where documento='R1'", "2|Z", true},
  };
  // R1 alone, open, listed at a0 with no marks.
  const auto listaR1 = [&] {
    p.executa("delete from recpag");
    p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
    RemoveMarca(QStringLiteral("e"));
    entrada("2", "R1", 50, 0, nullptr, "NORMAL", "CLIENTE Y");
    modulo(TipoConta::Receber);
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    listaR1();
    vai(QStringLiteral("R1"));
    const QString recno = valor("select recno from recpag where documento='R1'");
    e.B.executa(QLatin1String(c.outra));
    p.roteiro.limpa();
    m_->AlternaMarca();
    EXPECT_EQ(p.roteiro.textos(), c.marca ? QStringList{} : QStringList{recusa});
    EXPECT_EQ(valor("select concat(tipo,'|',anexado) from recpag where recno=" + recno), QLatin1String(c.fica));
    EXPECT_EQ(marcas(), c.marca ? QStringList{recno} : QStringList{});
    EXPECT_EQ(PosicaoMarca(recno) >= 0, c.marca);
  }

  listaR1();
  marca(QStringLiteral("R1"));
  const QString recno = valor("select recno from recpag where documento='R1'");
  ASSERT_EQ(valor("select anexado from recpag where recno=" + recno), "Z");
  e.B.executa("update recpag set tipo='4',valorreal=50,datapagamento='2026-06-15',anexado='12' where recno=" + recno);
  p.roteiro.limpa();
  m_->AlternaMarca();
  EXPECT_TRUE(p.roteiro.textos().isEmpty());
  EXPECT_EQ(valor("select anexado from recpag where recno=" + recno), "12");
  EXPECT_TRUE(marcas().isEmpty());
  EXPECT_LT(PosicaoMarca(recno), 0);
}

// The dialog read VN-1 for 1.000,00 and worked PEDRO's 5 % out of it; 12 then
// lowers VN-1 to 500,00, deletes it, gives it another document (the link of
// the account and its commissions) or moves it to another company: a0's
// commission is refused with the reason and nothing is written.
TEST_F(CprOperacoes, ComissaoSobreOrigemQueOutraEstacaoMudouNaoGrava) {
  DuasEstacoes e(p.amb);
  const struct {
    const char* nome;
    const char* de12;
    const char* recusa;
  } casos[] = {{"valor", "update recpag set valorprevisto=500 where documento='VN-1'",
                ", o valor previsto do lançamento [VN-1] foi alterado em outra estação de R$ 1.000,00 para R$ 500,00; "
                "nada foi gravado !!!"},
               {"excluída", "delete from recpag where documento='VN-1'",
                ", o lançamento [VN-1] foi excluído em outra estação; nada foi gravado !!!"},
               {"documento", "update recpag set documento='VN-2' where documento='VN-1'",
                ", o lançamento [VN-1] foi alterado em outra estação: o documento [VN-1] agora é [VN-2]; nada foi "
                "gravado !!!"},
               {"empresa", "update recpag set empresa='FILIAL' where documento='VN-1'",
                ", o lançamento [VN-1] foi alterado em outra estação: a empresa [LOJA] agora é [FILIAL]; nada foi "
                "gravado !!!"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from recpag");
    entrada("2", "VN-1", 1000, 0, nullptr, "NORMAL", "JOAO");
    SessaoFinanceiro sa0 = sessao();
    sa0.Rede = e.A.Rede.get();
    const auto [o, n] = comissaoDePedro(sa0);
    e.B.executa(QString::fromUtf8(c.de12));
    const RecusaComissao r = GravaComissao(sa0, n, o.Base, hoje);
    EXPECT_EQ(r.Texto, QString::fromUtf8(c.recusa));
    EXPECT_EQ(r.Foco, QStringLiteral("Percentual"));
    EXPECT_EQ(valor("select count(*) from recpag where cliente='PEDRO'"), QStringLiteral("0"));
  }
}

// The dialog listed the centre, plan, form and account when it opened; 12, as
// a0's posting begins, moves the centre to the revenue side, renames the plan,
// deletes the form, disables the account or makes it a confidential or an
// investment one: the commission is refused naming it, with the focus on its
// field, and nothing is written.
TEST_F(CprOperacoes, ComissaoComCadastroMudadoEmOutraEstacaoNaoGrava) {
  DuasEstacoes e(p.amb);
  const struct {
    const char *muda, *desfaz, *recusa, *foco;
  } casos[] = {
      {"update ccustop set tipox='R' where descricao='COMISSOES'",
       "update ccustop set tipox='D' where descricao='COMISSOES'",
       ", Centro de Resultado [COMISSOES] não está cadastrado para despesas (excluído ou alterado em outra estação)",
       "DblPrincipal"},
      {"update ccustos set descricao='VEND' where descricao='VENDEDORES'",
       "update ccustos set descricao='VENDEDORES' where descricao='VEND'",
       ", Plano de Contas [VENDEDORES] não está cadastrado para despesas (excluído ou alterado em outra estação)",
       "DblSecundario"},
      {"delete from formapag where descricao='DINHEIRO'",
       "insert into formapag (descricao,administracao,ativo) values ('DINHEIRO',0,'S')",
       ", a forma de pagamento [DINHEIRO] foi excluída ou alterada em outra estação", "DblForma"},
      {"update conta set ativa='N' where clienteconta='CAIXA'", "update conta set ativa='S' where clienteconta='CAIXA'",
       ", a conta [CAIXA] foi excluída ou desativada em outra estação", "DBlConta"},
      {"update conta set tipo='S' where clienteconta='CAIXA'", "update conta set tipo='C' where clienteconta='CAIXA'",
       ", a conta [CAIXA] não é uma conta comum, a única de onde se saca uma comissão: nada foi gravado !!!",
       "DBlConta"},
      {"update conta set tipo='I' where clienteconta='CAIXA'", "update conta set tipo='C' where clienteconta='CAIXA'",
       ", a conta [CAIXA] não é uma conta comum", "DBlConta"}};
  entrada("2", "VN-1", 1000, 0, nullptr, "NORMAL", "JOAO");
  SessaoFinanceiro sa0 = sessao();
  sa0.Rede = e.A.Rede.get();
  const auto [o, n] = comissaoDePedro(sa0);
  ASSERT_EQ(n.CustoPrincipal + u'|' + n.CustoSecundario + u'|' + n.FormaPagamento + u'|' + n.ClienteConta,
            QStringLiteral("COMISSOES|VENDEDORES|DINHEIRO|CAIXA"));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.muda);
    RecusaComissao r;
    {
      kvtest::AntesDoComando outra([](const QString&) { return true; },
                                   [&] { e.B.executa(QString::fromLatin1(c.muda)); });
      r = GravaComissao(sa0, n, o.Base, hoje);
      EXPECT_TRUE(outra.disparou());
    }
    e.B.executa(QString::fromLatin1(c.desfaz));
    EXPECT_TRUE(r.Texto.startsWith(QString::fromUtf8(c.recusa))) << r.Texto.toStdString();
    EXPECT_EQ(r.Foco, QLatin1String(c.foco));
    EXPECT_EQ(valor("select count(*) from recpag where cliente='PEDRO'"), QStringLiteral("0"));
  }
  EXPECT_TRUE(GravaComissao(sa0, n, o.Base, hoje).Texto.isEmpty());
}

// The dialog found no commission of PEDRO on the document; 12 posts one before
// a0's posting reads again: a0's is refused with the message, one row stays.
TEST_F(CprOperacoes, ComissaoLancadaEmOutraEstacaoNaoSeRepete) {
  DuasEstacoes e(p.amb);
  entrada("2", "VN-1", 1000, 0, nullptr, "NORMAL", "JOAO");
  SessaoFinanceiro sa0 = sessao(), s12 = sessao();
  sa0.Rede = e.A.Rede.get();
  s12.Rede = e.B.Rede.get();
  const auto [o, c] = comissaoDePedro(sa0);
  ASSERT_TRUE(ComissaoJaExiste(sa0, c.Cliente, c.Empresa, c.Documento).isEmpty());
  // 12 posts on a thread of its own (a workstation's posting of its own)
  // while a0's posting has begun.
  bool de12 = false;
  QString recusa12 = QStringLiteral("-");
  kv::teste::defineFalhaLancamento([&](const QString&) {
    if (!de12) {
      de12 = true;
      std::thread([&] { recusa12 = GravaComissao(s12, c, o.Base, hoje).Texto; }).join();
    }
    return 0;
  });
  const RecusaComissao r = GravaComissao(sa0, c, o.Base, hoje);
  kv::teste::defineFalhaLancamento({});
  ASSERT_TRUE(de12);
  EXPECT_TRUE(recusa12.isEmpty()) << recusa12.toStdString();
  EXPECT_TRUE(r.Texto.startsWith(QStringLiteral(" já existe comissão para PEDRO no registro ["))) << r.Texto.toStdString();
  EXPECT_EQ(r.Foco, QStringLiteral("CbVendedor"));
  EXPECT_EQ(valor("select count(*) from recpag where cliente='PEDRO'"), QStringLiteral("1"));
}

// ---- All or nothing

class CprOperacoesTudoOuNada : public CprOperacoes {
protected:
  QStringList estado() const {
    QStringList r = retrato();
    r << linhas("select * from contador order by 1");
    r << marcas();
    return r;
  }
  // Runs the step once to learn its statements, then again failing at each.
  void cadaComando(const std::function<void()>& Prepara, const std::function<bool()>& Passo, int Minimo,
                   const char* Texto = "nada foi") {
    Prepara();
    QStringList comandos;
    kv::teste::defineFalhaLancamento([&](const QString& Sql) {
      comandos << Sql;
      return 0;
    });
    EXPECT_TRUE(Passo());
    kv::teste::defineFalhaLancamento({});
    ASSERT_GE(comandos.size(), Minimo) << comandos.join(u'\n').toStdString();
    for (int k = 0; k < comandos.size(); ++k) {
      SCOPED_TRACE(comandos[k].toStdString());
      Prepara();
      const QStringList antes = estado();
      int n = 0;
      kv::teste::defineFalhaLancamento([&](const QString&) { return n++ == k ? 1146 : 0; });
      p.roteiro.limpa();
      EXPECT_FALSE(Passo());
      kv::teste::defineFalhaLancamento({});
      EXPECT_EQ(estado(), antes);
      ASSERT_FALSE(p.roteiro.textos().isEmpty());
      EXPECT_TRUE(p.roteiro.textos().last().contains(QString::fromUtf8(Texto))) << p.roteiro.textos().last().toStdString();
    }
  }
};

TEST_F(CprOperacoesTudoOuNada, RateioDistribuicaoECustodia) {
  // Apportionment in two shares.
  cadaComando(
      [this] {
        p.executa("delete from recpag");
        entrada("1", "A1", 100);
        modulo(TipoConta::Pagar);
        vai(QStringLiteral("A1"));
        ASSERT_TRUE(m_->AbreRateio());
        poeD("VALORPREVISTO", 40);
        ASSERT_TRUE(gravaD());
        m_->ArqDistr.Append();
        ASSERT_TRUE(gravaD());
      },
      [this] { return m_->ExecutaDistribuicao(); }, 6);
  // Distribution of two marked entries in two payments.
  cadaComando(
      [this] {
        p.executa("delete from recpag");
        p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
        RemoveMarca(QStringLiteral("e"));
        entrada("1", "A1", 70);
        entrada("1", "A2", 30);
        modulo(TipoConta::Pagar);
        marca(QStringLiteral("A1"));
        marca(QStringLiteral("A2"));
        vai(QStringLiteral("A1"));
        ASSERT_TRUE(m_->AbreDistribuicao());
        poeD("VALORPREVISTO", 55);
        ASSERT_TRUE(gravaD());
        m_->ArqDistr.Append();
        ASSERT_TRUE(gravaD());
      },
      [this] {
        const bool r = m_->ExecutaDistribuicao();
        if (!r) EXPECT_EQ(marcas().size(), 2);
        return r;
      },
      8);
  // Custody of two entries.
  cadaComando(
      [this] {
        p.executa("delete from recpag");
        // The distribution's failed runs above leave their marks.
        p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
        RemoveMarca(QStringLiteral("e"));
        entrada("2", "C1", 100, 0, nullptr, "NORMAL", "JOAO");
        entrada("2", "C2", 200, 0, nullptr, "NORMAL", "JOAO");
        modulo(TipoConta::Receber);
        vai(QStringLiteral("C1"));
        ASSERT_TRUE(m_->AbreRateio());
        m_->FechaDistribuicao();
        m_->Modo = ModoDistribuicao::Custodia;
        p.executa("insert into " + p.amb.bancoTmp() +
                  ".tempdistra0 (empresa,datapagamento,valorreal,datavencimento) select recno,'2026-06-16',"
                  "valorprevisto-1,datavencimento from " +
                  p.amb.banco() + ".recpag");
      },
      [this] { return m_->ExecutaDistribuicao(QStringLiteral("BANCO 1"), QStringLiteral("CARTAO")); }, 2);
}

// ---- Outside check: random splits and distributions

TEST_F(CprOperacoes, PartesSomamOValorEDesfazerRestauraExatamente) {
  std::mt19937 gerador(20260616);
  for (int rodada = 0; rodada < 6; ++rodada) {
    SCOPED_TRACE(rodada);
    p.executa("delete from recpag");
    p.executa("delete from " + p.amb.bancoTmp() + ".marcaa0");
    RemoveMarca(QStringLiteral("e"));
    std::uniform_int_distribution<int> centavos(1, 500000), quantas(1, 5);
    const int n = quantas(gerador);
    for (int i = 0; i < n; ++i) entrada("1", QStringLiteral("E%1").arg(i), centavos(gerador) / 100.0);
    modulo(TipoConta::Pagar);
    const QStringList antes = retrato();
    const bool rateio = rodada % 2 == 0;
    if (rateio) {
      vai(QStringLiteral("E0"));
      ASSERT_TRUE(m_->AbreRateio());
    } else {
      for (int i = 0; i < n; ++i) marca(QStringLiteral("E%1").arg(i));
      vai(QStringLiteral("E0"));
      ASSERT_TRUE(m_->AbreDistribuicao());
    }
    const qint64 total = qRound64(double(m_->ValorDistribuir) * 100);
    // A random split of the total in cents.
    int partes = quantas(gerador);
    if (total < partes) partes = 1;
    std::vector<qint64> cortes{0, total};
    while (int(cortes.size()) < partes + 1) {
      const qint64 c = 1 + qint64(gerador() % quint64(total - 1));
      if (std::find(cortes.begin(), cortes.end(), c) == cortes.end()) cortes.push_back(c);
    }
    std::sort(cortes.begin(), cortes.end());
    for (int k = 0; k < partes; ++k) {
      if (k) m_->ArqDistr.Append();
      const qint64 v = cortes[k + 1] - cortes[k];
      poeD("VALORPREVISTO", v / 100.0);
      poeD("formapagamento", QStringLiteral("DINHEIRO"));
      if (!rateio && k % 2 == 0) {
        poeD("DATAPAGAMENTO", QDate(2026, 6, 15));
        poeD("VALORREAL", v / 100.0);
      }
      ASSERT_TRUE(gravaD());
    }
    ASSERT_TRUE(m_->DistribuicaoLiberada()) << double(m_->ValorDistribuir) << " " << double(m_->ValorDistribuido) << " "
                                            << partes << " " << total;
    ASSERT_TRUE(m_->ExecutaDistribuicao());
    if (rateio) {
      EXPECT_EQ(valor("select round(sum(valorprevisto)*100) from recpag where tipolancamento='DISTRIBUIDO'").toLongLong(),
                total);
      EXPECT_EQ(valor("select round(sum(valorreal)*100) from recpag where tipolancamento='DISTRIBUIDO'").toLongLong(), total);
    } else {
      EXPECT_EQ(valor("select round(sum(valorprevisto)*100) from recpag where tipolancamento='DISTRIBUIDOR'").toLongLong(),
                valor("select round(sum(valorreal)*100) from recpag where tipolancamento='DISTRIBUIDO'").toLongLong());
    }
    modulo(TipoConta::Pagas);
    modulo(rateio ? TipoConta::Pagar : TipoConta::Pagas);
    vai(QStringLiteral("E0"));
    p.roteiro.responde(QStringLiteral("SIM"));
    if (rateio) m_->DesfazRateio();
    else m_->DesfazDistribuicao();
    // The snapshot without the stamps of the undo: open rows as they were.
    auto semCarimbo = [](QStringList l) {
      for (QString& s : l) s.replace(QStringLiteral("|-|NÃO|"), QStringLiteral("||NÃO|"));
      return l;
    };
    EXPECT_EQ(semCarimbo(retrato()), semCarimbo(antes));
  }
}

// ---- Cloning and tagging

TEST_F(CprOperacoes, ClonesPorMesEPorDiasConferidosPeloCalendario) {
  entrada("1", "BASE", 100);
  p.executa("update recpag set datavencimento='2026-01-31',datadocumento='2026-01-30',numerodocumento='ABC-001234'");
  modulo(TipoConta::Pagar);
  vai(QStringLiteral("BASE"));
  ASSERT_TRUE(m_->ConfereClone());
  PedidoClone c;
  c.Quantidade = 4;
  c.IncrementarEmissao = true;
  c.IncrementarDocumento = true;
  ASSERT_EQ(m_->Clona(c), 4);
  c.Quantidade = 3;
  c.Dias = 30;
  c.IncrementarDocumento = false;
  p.executa("update recpag set documento='DIAS' where documento='BASE'");
  modulo(TipoConta::Pagar);
  vai(QStringLiteral("DIAS"));
  ASSERT_EQ(m_->Clona(c), 3);
  QProcess py;
  py.start(QStringLiteral("python3"), {QStringLiteral(KV_FINANCE_TESTES) + QStringLiteral("/confere_clones.py"),
                                       QStringLiteral("2026-01-31"), QStringLiteral("4"), QStringLiteral("m"),
                                       QStringLiteral("2026-01-31"), QStringLiteral("3"), QStringLiteral("30")});
  ASSERT_TRUE(py.waitForFinished(30000));
  const QStringList esperadas = QString::fromUtf8(py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(esperadas.size(), 7) << py.readAllStandardError().toStdString();
  EXPECT_EQ(linhas("select datavencimento from recpag where documento like 'BASE-C%' order by documento") +
                linhas("select datavencimento from recpag where documento like 'DIAS-C%' order by documento"),
            esperadas);
  EXPECT_EQ(linhas("select concat_ws('|',documento,datadocumento,numerodocumento,tipo,operador,"
                   "round(valororiginal,2),datacompetencia=datavencimento,datahoraatualizado is not null,conciliado,"
                   "id_recpag=recno) from recpag where documento like 'BASE-C%' order by documento"),
            (QStringList{"BASE-C01|2026-02-28|1235|1|ANA|100.00|1|1|NÃO|1", "BASE-C02|2026-03-30|1236|1|ANA|100.00|1|1|NÃO|1",
                         "BASE-C03|2026-04-30|1237|1|ANA|100.00|1|1|NÃO|1", "BASE-C04|2026-05-30|1238|1|ANA|100.00|1|1|NÃO|1"}));
  EXPECT_EQ(valor("select group_concat(numerodocumento) from recpag where documento like 'DIAS-C%'"),
            QStringLiteral("ABC-001234,ABC-001234,ABC-001234"));
}

TEST_F(CprOperacoes, ClonesJurosDocumentosNumeracaoERecusas) {
  // Interest compounds and is rounded to the cent.
  struct CasoJuros {
    double valor, juros;
    int n;
    QStringList esperados;
  };
  const CasoJuros juros[] = {
      {100, 10, 2, {"110.00", "121.00"}}, {33.337, 0, 1, {"33.34"}}, {10, 3.333, 2, {"10.33", "10.67"}}};
  for (const CasoJuros& j : juros) {
    p.executa("delete from recpag");
    entrada("1", "J", j.valor);
    modulo(TipoConta::Pagar);
    vai(QStringLiteral("J"));
    PedidoClone c;
    c.Quantidade = j.n;
    c.TemJuros = j.juros > 0;
    c.Juros = j.juros;
    ASSERT_EQ(m_->Clona(c), j.n);
    EXPECT_EQ(linhas("select round(valorprevisto,2) from recpag where documento like 'J-C%' order by documento"), j.esperados);
  }
  // Documents of 17 to 20 characters: the longer ones ask first.
  struct CasoDoc {
    QString doc;
    bool pergunta;
    QString copia;
  };
  const CasoDoc docs[] = {{"12345678901234567", false, "12345678901234567-C0"},
                          {"123456789012345678", true, "123456789012345678-C"},
                          {"1234567890123456789", true, "1234567890123456789-"},
                          {"12345678901234567890", true, "12345678901234567890"}};
  for (const CasoDoc& d : docs) {
    SCOPED_TRACE(d.doc.toStdString());
    p.executa("delete from recpag");
    entrada("1", d.doc, 10);
    modulo(TipoConta::Pagar);
    vai(d.doc);
    p.roteiro.limpa();
    if (d.pergunta) p.roteiro.responde(QStringLiteral("SIM"));
    ASSERT_TRUE(m_->ConfereClone());
    EXPECT_EQ(p.roteiro.textos().size(), d.pergunta ? 1 : 0);
    PedidoClone c;
    c.Quantidade = 1;
    ASSERT_EQ(m_->Clona(c), 1);
    EXPECT_EQ(valor("select documento from recpag order by recno desc limit 1"), d.copia);
  }
  // "não" to the question stops.
  modulo(TipoConta::Pagar);
  p.roteiro.responde(QStringLiteral("NAO"));
  vai(QStringLiteral("12345678901234567890"));
  EXPECT_FALSE(m_->ConfereClone());
  // The numbering after the history; a quote in the history is kept; a payable
  // paid but still listed as open gives open copies.
  p.executa("delete from recpag");
  opcao("financeironumerarclone", true);
  entrada("3", "N", 10, 10, "2026-06-10");
  p.executa("update recpag set tipo='1',historico='conta d''água'");
  modulo(TipoConta::Pagar);
  vai(QStringLiteral("N"));
  PedidoClone c;
  c.Quantidade = 12;
  c.Numerar = s_->ConfigRedeAtiva(QStringLiteral("financeironumerarclone"));
  ASSERT_EQ(m_->Clona(c), 12);
  EXPECT_EQ(valor("select concat(tipo,'|',historico) from recpag where documento='N-C05'"),
            QStringLiteral("1|conta d'água\r\n005/012"));
  EXPECT_EQ(valor("select count(*) from recpag where datapagamento is not null or valorreal>0"), QStringLiteral("1"));
  // Refusals: a clone of a clone, a DISTRIBUIDOR without the right.
  p.roteiro.limpa();
  modulo(TipoConta::Pagar);
  vai(QStringLiteral("N-C05"));
  EXPECT_FALSE(m_->ConfereClone());
  p.executa("update recpag set tipolancamento='DISTRIBUIDOR' where documento='N'");
  modulo(TipoConta::Pagar);
  vai(QStringLiteral("N"));
  EXPECT_FALSE(m_->ConfereClone());
  EXPECT_EQ(p.roteiro.textos(),
            (QStringList{QStringLiteral("ANA, não é possível fazer clone de um clone !!!"),
                         QStringLiteral("ANA, você não tem direito a clonar lançamento do tipo DISTRIBUIDOR !!!")}));
  kvtest::DireitosDoLogado() << QStringLiteral("cprclonardistribuidor");
  modulo(TipoConta::Pagar);
  vai(QStringLiteral("N"));
  EXPECT_TRUE(m_->ConfereClone());
  // A DISTRIBUIDOR, of no group (a cheque that paid several entries) or
  // apportioned (its group code and its shares not copied), is copied as a
  // normal entry, which the income statement counts; so is a DISTRIBUIDO (an
  // entry a distribution or a cheque paid, a share), which would otherwise stay
  // out of the account balances once the copy is paid.
  const struct {
    const char *lancamento, *grupo;
  } lancados[] = {{"DISTRIBUIDOR", ""},
                  {"DISTRIBUIDOR", "RTA-00001/a0"},
                  {"DISTRIBUIDO", ""},
                  {"DISTRIBUIDO", "DT-00001/a0{M}$"},
                  {"DISTRIBUIDO", "RTA-00002/a0"}};
  for (const auto& l : lancados) {
    SCOPED_TRACE(std::string(l.lancamento) + " " + l.grupo);
    p.executa("delete from recpag where documento like 'N-C%'");
    p.executa(QStringLiteral("update recpag set tipolancamento='%1',documentoauxiliar='%2' where documento='N'")
                  .arg(QLatin1String(l.lancamento), QLatin1String(l.grupo)));
    modulo(TipoConta::Pagar);
    vai(QStringLiteral("N"));
    PedidoClone d;
    d.Quantidade = 1;
    ASSERT_EQ(m_->Clona(d), 1);
    EXPECT_EQ(valor("select concat(tipolancamento,'|',coalesce(documentoauxiliar,'')) from recpag where "
                    "documento like 'N-C%'"),
              QStringLiteral("NORMAL|"));
  }
  // An empty list.
  p.executa("delete from recpag");
  modulo(TipoConta::Pagar);
  p.roteiro.limpa();
  EXPECT_FALSE(m_->ConfereClone());
  EXPECT_EQ(p.roteiro.textos(), QStringList{QStringLiteral("ANA, não existem registros para clonar !!!")});
}

// The copies take neither the pay date nor the paid amount, so each is an open
// entry of its family, listed where the open entries are: a received entry's copy
// is among the receivables.
TEST_F(CprOperacoes, ClonesDeCadaTipoSaoEmAberto) {
  const struct {
    TipoConta lista;
    const char* tipo;
    double real;
    const char* pago;
    TipoConta listaCopia;
    const char* tipoCopia;
  } casos[] = {{TipoConta::Pagar, "1", 0, nullptr, TipoConta::Pagar, "1"},
               {TipoConta::Receber, "2", 0, nullptr, TipoConta::Receber, "2"},
               {TipoConta::Pagas, "3", 50, "2026-06-10", TipoConta::Pagar, "1"},
               {TipoConta::Recebido, "4", 50, "2026-06-10", TipoConta::Receber, "2"},
               {TipoConta::ComissaoPagar, "5", 0, nullptr, TipoConta::ComissaoPagar, "5"},
               {TipoConta::ComissaoPaga, "6", 50, "2026-06-10", TipoConta::ComissaoPagar, "5"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.tipo);
    p.executa("delete from recpag");
    entrada(k.tipo, "K", 50, k.real, k.pago);
    modulo(k.lista);
    vai(QStringLiteral("K"));
    PedidoClone c;
    c.Quantidade = 2;
    ASSERT_EQ(m_->Clona(c), 2);
    EXPECT_EQ(linhas("select concat_ws('|',tipo,coalesce(datapagamento,'-'),round(coalesce(valorreal,0))) from recpag where "
                     "documento like 'K-C%' order by documento"),
              QStringList(2, QStringLiteral("%1|-|0").arg(QLatin1String(k.tipoCopia))));
    modulo(k.listaCopia);
    for (const char* d : {"K-C01", "K-C02"}) EXPECT_TRUE(m_->RecPag.Locate(QStringLiteral("Documento"), QLatin1String(d))) << d;
  }
}

// a0's list read A1 with BANCO 1, BOLETO, DESPESAS and ALUGUEL; 12 then renames
// one of them (the rename following on the entries) or changes or deletes A1:
// a0's clone is refused naming what changed, and no copy is written.
TEST_F(CprOperacoes, CloneDeLancamentoMudadoEmOutraEstacaoNaoGrava) {
  DuasEstacoes e(p.amb);
  const struct {
    const char *muda, *recusa;
  } casos[] = {
      {"update recpag set clienteconta='BANCO 2' where documento='A1'",
       "o lançamento [A1] foi alterado em outra estação: a conta corrente [BANCO 1] agora é [BANCO 2]; nada foi "
       "gravado !!!"},
      {"update recpag set formapagamento='PIX' where documento='A1'",
       "a forma de pagamento [BOLETO] agora é [PIX]"},
      {"update recpag set custoprincipal='GERAIS' where documento='A1'",
       "o centro de resultado [DESPESAS] agora é [GERAIS]"},
      {"update recpag set custosecundario='LUZ' where documento='A1'", "o plano de contas [ALUGUEL] agora é [LUZ]"},
      {"update recpag set cliente='FORNECEDOR Y' where documento='A1'",
       "o cliente / fornecedor [FORNECEDOR X] agora é [FORNECEDOR Y]"},
      {"update recpag set empresa='FILIAL' where documento='A1'", "a empresa [LOJA] agora é [FILIAL]"},
      // The copies' amount, names and due dates come from A1 as listed too.
      {"update recpag set valorprevisto=120 where documento='A1'", "o valor previsto [100,00] agora é [120,00]"},
      {"update recpag set documento='A2' where documento='A1'", "o documento [A1] agora é [A2]"},
      {"update recpag set datavencimento='2026-06-21' where documento='A1'",
       "o vencimento [20/06/2026] agora é [21/06/2026]"},
      // So do their issue date, number, invoice, history, kind and entry kind.
      {"update recpag set datadocumento='2026-06-02' where documento='A1'", "a emissão [01/06/2026] agora é [02/06/2026]"},
      {"update recpag set numerodocumento='CHQ-0002' where documento='A1'",
       "o número do documento [CHQ-0001] agora é [CHQ-0002]"},
      {"update recpag set nf='NF2' where documento='A1'", "a nota fiscal [NF1] agora é [NF2]"},
      {"update recpag set historico='Luz' where documento='A1'", "o histórico [Aluguel] agora é [Luz]"},
      {"update recpag set tipo='2' where documento='A1'", "o tipo [1] agora é [2]"},
      {"update recpag set tipolancamento='DISTRIBUIDOR' where documento='A1'",
       "o tipo de lançamento [NORMAL] agora é [DISTRIBUIDOR]"},
      {"delete from recpag where documento='A1'", "o lançamento [A1] foi excluído em outra estação; nada foi gravado !!!"}};
  // A1 as listed, 12's write (when given) run before a0's clone of two copies.
  const auto clona = [&](const char* Muda) {
    p.executa("delete from recpag");
    entrada("1", "A1", 100);
    modulo(TipoConta::Pagar);
    vai(QStringLiteral("A1"));
    EXPECT_TRUE(m_->ConfereClone());
    if (Muda) e.B.executa(QString::fromLatin1(Muda));
    p.roteiro.limpa();
    PedidoClone d;
    d.Quantidade = 2;
    return m_->Clona(d);
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.muda);
    EXPECT_EQ(clona(c.muda), -1);
    EXPECT_TRUE(p.roteiro.textos().join(u'|').contains(QString::fromUtf8(c.recusa)))
        << p.roteiro.textos().join(u'|').toStdString();
    EXPECT_EQ(valor("select count(*) from recpag where documento like 'A1-C%'"), QStringLiteral("0"));
  }
  EXPECT_EQ(clona(nullptr), 2);
  EXPECT_EQ(linhas("select distinct concat_ws('|',clienteconta,formapagamento,custoprincipal,custosecundario) from "
                   "recpag where documento like 'A1-C%'"),
            QStringList{QStringLiteral("BANCO 1|BOLETO|DESPESAS|ALUGUEL")});
}

TEST_F(CprOperacoesTudoOuNada, ClonesEmUmaTransacao) {
  cadaComando(
      [this] {
        p.executa("delete from recpag");
        entrada("1", "A1", 100);
        modulo(TipoConta::Pagar);
        vai(QStringLiteral("A1"));
      },
      [this] {
        PedidoClone c;
        c.Quantidade = 3;
        return m_->Clona(c) == 3;
      },
      3);
}

TEST_F(CprOperacoes, MarcarHistoricosDaListaComFiltroDeCliente) {
  entrada("2", "H1", 10, 0, nullptr, "NORMAL", "JOAO");
  entrada("2", "H2", 10, 0, nullptr, "NORMAL", "JOAO");
  entrada("2", "H3", 10, 0, nullptr, "NORMAL", "MARIA");
  entrada("1", "H4", 10);
  p.executa("update recpag set historico=null where documento='H2'");
  ValoresFiltroContas v;
  v.Especiais = ItensTipoEspecial().mid(0, 3);
  v.Atividade = QStringLiteral("BAR");
  modulo(TipoConta::Receber, &v);
  ASSERT_FALSE(e_.JuncoesFiltro.trimmed().isEmpty());
  ASSERT_EQ(m_->RecPag.RecordCount(), 2);
  ASSERT_TRUE(m_->MarcaHistoricos(QStringLiteral("pago em 'dinheiro'")));
  EXPECT_EQ(linhas("select concat(documento,'=',coalesce(historico,'-')) from recpag order by documento"),
            (QStringList{"H1=Aluguel\r\npago em 'dinheiro'", "H2=pago em 'dinheiro'", "H3=Aluguel", "H4=Aluguel"}));
}

// ---- Bulk settlement

TEST_F(CprOperacoes, BaixaMultiplaPorCasos) {
  struct Caso {
    const char* nome;
    PedidoBaixaMultipla pedido;
    const char* recusa;  // the refusal (after the user's name), or none
    QStringList baixados;  // "documento|tipo|pagamento|real|conciliado|conta"
  };
  PedidoBaixaMultipla base;
  base.Tipo = QStringLiteral("1");
  base.InicioVencimento = QStringLiteral("01/06/2026");
  base.FimVencimento = QStringLiteral("30/06/2026");
  base.Pagamento = QStringLiteral("  /  /    ");
  auto com = [&base](const std::function<void(PedidoBaixaMultipla&)>& f) {
    PedidoBaixaMultipla b = base;
    f(b);
    return b;
  };
  const Caso casos[] = {
      {"sem datas", com([](auto& b) { b.InicioVencimento = b.FimVencimento = QStringLiteral("  /  /    "); }),
       ", a Data do Vencimento não pode Ficar em Branco !!!", {}},
      {"sem fim", com([](auto& b) { b.FimVencimento = QStringLiteral("  /  /    "); }),
       ", a Data do Vencimento não pode Ficar em Branco !!!", {}},
      {"pagamento amanhã", com([](auto& b) { b.Pagamento = QStringLiteral("16/06/2026"); }),
       ", a Data do Pagamento não pode ser maior que a data de Hoje !!!", {}},
      {"pagamento hoje",
       com([](auto& b) {
         b.Pagamento = QStringLiteral("15/06/2026");
         b.Documento = QStringLiteral("B3");
       }),
       nullptr, {"B3|3|2026-06-15|30.00||"}},
      {"data inválida", com([](auto& b) { b.InicioVencimento = QStringLiteral("31/02/2026"); }),
       " a data do Vencimento está Incorreta, por favor Verifique.", {}},
      {"cada um no vencimento", base, nullptr, {"B1|3|2026-06-10|10.00||", "B2|3|2026-06-20|20.00||", "B3|3|2026-06-25|30.00||"}},
      {"pagamento, conta e conciliado",
       com([](auto& b) {
         b.Pagamento = QStringLiteral("15/06/2026");
         b.Conciliado = true;
         b.Conta = QStringLiteral("CAIXA");
         b.Documento = QStringLiteral("B2");
       }),
       nullptr, {"B2|3|2026-06-15|20.00|SIM|CAIXA"}},
      {"empresa com aspa", com([](auto& b) { b.Empresa = QStringLiteral("LO'JA"); }), nullptr, {}},
      {"comissão 5 a 6", com([](auto& b) { b.Tipo = QStringLiteral("5"); }), nullptr, {"K1|6|2026-06-12|15.00||"}},
      {"atividade", com([](auto& b) {
         b.Tipo = QStringLiteral("2");
         b.Atividade = QStringLiteral("BAR");
       }),
       nullptr, {"V1|4|2026-06-11|40.00||"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    p.executa("delete from recpag");
    p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,empresa,conciliado,"
              "clienteconta) values ('1','B1','FORNECEDOR X',10,null,'2026-06-10','LOJA','',''),"
              "('1','B2','FORNECEDOR X',20,0,'2026-06-20','LOJA','',''),('1','B3','FORNECEDOR X',30,0,'2026-06-25','LOJA','',''),"
              "('1','B4','FORNECEDOR X',40,0,'2026-07-01','LOJA','',''),"
              "('1','PG','FORNECEDOR X',50,5,'2026-06-10','LOJA','',''),"
              "('5','K1','PEDRO',15,0,'2026-06-12','LOJA','',''),"
              "('2','V1','JOAO',40,0,'2026-06-11','LOJA','',''),('2','V2','MARIA',45,0,'2026-06-11','LOJA','','')");
    const QString pago = valor("select concat_ws('|',tipo,valorreal,coalesce(datapagamento,'-')) from recpag where documento='PG'");
    QDate i, f, pg;
    const RecusaBaixaMultipla r = ConfereBaixaMultipla(c.pedido, QDate(2026, 6, 15), i, f, pg);
    if (c.recusa) {
      EXPECT_EQ(r.Texto, QString::fromUtf8(c.recusa));
      continue;
    }
    ASSERT_TRUE(r.Texto.isEmpty()) << r.Texto.toStdString();
    const ResultadoBaixaMultipla b = ExecutaBaixaMultipla(sessao(), c.pedido, i, f, pg);
    EXPECT_EQ(b.Quantidade, c.baixados.size());
    EXPECT_EQ(linhas("select concat_ws('|',documento,tipo,datapagamento,round(valorreal,2),conciliado,clienteconta) from "
                     "recpag where datapagamento is not null order by documento"),
              c.baixados);
    EXPECT_EQ(valor("select concat_ws('|',tipo,valorreal,coalesce(datapagamento,'-')) from recpag where documento='PG'"), pago);
    EXPECT_TRUE(b.Log.endsWith(QStringLiteral(" ( Qtde=%1 )").arg(c.baixados.size()))) << b.Log.toStdString();
    // The log keeps the text without its quotes.
    EXPECT_TRUE(log("Baixa Multipla").last().endsWith(QString(b.Log).remove(u'\''))) << log("Baixa Multipla").last().toStdString();
    if (c.baixados.isEmpty())
      EXPECT_EQ(MensagemBaixaMultipla(sessao(), b), QStringLiteral("Nenhum Lançamento atendeu aos seus Parametros ANA, Tente outra vez !!!"));
  }
}

// The launch type chosen is written over the entries settled, but the origin of
// an apportionment or a distribution keeps DISTRIBUIDOR (under an
// apportionment's code, a service order's or a distribution's): made NORMAL or
// DISTRIBUIDO it would count beside its shares.
TEST_F(CprOperacoes, BaixaMultiplaNaoMudaOTipoDeLancamentoDoRateado) {
  for (const char* tipo : {"NORMAL", "DISTRIBUIDO"}) {
    SCOPED_TRACE(tipo);
    p.executa("delete from recpag");
    p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,empresa,conciliado,"
              "clienteconta,tipolancamento,documentoauxiliar) values "
              "('1','B1','FORNECEDOR X',10,0,'2026-06-10','LOJA','','','NORMAL',''),"
              "('1','R1','FORNECEDOR X',20,0,'2026-06-11','LOJA','','','DISTRIBUIDOR','RTA-00001/a0'),"
              "('1','R2','FORNECEDOR X',30,0,'2026-06-12','LOJA','','','DISTRIBUIDOR','OS-00000007/a0'),"
              "('1','R3','FORNECEDOR X',35,0,'2026-06-12','LOJA','','','DISTRIBUIDOR','DT-00000002/a0'),"
              "('1','D1','FORNECEDOR X',40,0,'2026-06-13','LOJA','','','DISTRIBUIDOR','')");
    PedidoBaixaMultipla b;
    b.Tipo = QStringLiteral("1");
    b.InicioVencimento = QStringLiteral("01/06/2026");
    b.FimVencimento = QStringLiteral("30/06/2026");
    b.Pagamento = QStringLiteral("  /  /    ");
    b.TipoLancamento = QString::fromLatin1(tipo);
    QDate i, f, pg;
    ASSERT_TRUE(ConfereBaixaMultipla(b, QDate(2026, 6, 15), i, f, pg).Texto.isEmpty());
    EXPECT_EQ(ExecutaBaixaMultipla(sessao(), b, i, f, pg).Quantidade, 5);
    EXPECT_EQ(linhas("select concat_ws('|',documento,tipo,round(valorreal,2),tipolancamento) from recpag order by "
                     "documento"),
              (QStringList{"B1|3|10.00|" + QString::fromLatin1(tipo), "D1|3|40.00|" + QString::fromLatin1(tipo),
                           "R1|3|20.00|DISTRIBUIDOR", "R2|3|30.00|DISTRIBUIDOR", "R3|3|35.00|DISTRIBUIDOR"}));
  }
}

// A user who sees only LOJA settles only LOJA's payables: with no company chosen
// FILIAL's payable of the same period stays open, and FILIAL asked for settles
// nothing; a user who sees the whole group settles both.
TEST_F(CprOperacoes, BaixaMultiplaSoDasEmpresasQueOUsuarioVe) {
  const struct {
    QStringList vistas;
    const char* empresa;
    QStringList baixados;
  } casos[] = {{{"LOJA"}, "", {"B1"}}, {{"LOJA"}, "FILIAL", {}}, {{"LOJA", "FILIAL"}, "", {"B1", "F1"}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.vistas.join(u',').toStdString() + " / " + c.empresa);
    empresas(c.vistas);
    p.executa("delete from recpag");
    entrada("1", QStringLiteral("B1"), 10);
    entrada("1", QStringLiteral("F1"), 20);
    p.executa("update recpag set empresa='FILIAL' where documento='F1'");
    PedidoBaixaMultipla b;
    b.Tipo = QStringLiteral("1");
    b.InicioVencimento = QStringLiteral("01/06/2026");
    b.FimVencimento = QStringLiteral("30/06/2026");
    b.Empresa = QString::fromLatin1(c.empresa);
    QDate i, f, pg;
    ASSERT_TRUE(ConfereBaixaMultipla(b, QDate(2026, 6, 15), i, f, pg).Texto.isEmpty());
    const ResultadoBaixaMultipla r = ExecutaBaixaMultipla(sessao(), b, i, f, pg);
    EXPECT_TRUE(r.Erro.isEmpty()) << r.Erro.toStdString();
    EXPECT_EQ(r.Quantidade, c.baixados.size());
    EXPECT_EQ(linhas("select documento from recpag where tipo='3' order by documento"), c.baixados);
  }
}

TEST_F(CprOperacoesTudoOuNada, BaixaMultiplaNaoBaixaNadaQuandoFalha) {
  PedidoBaixaMultipla b;
  b.Tipo = QStringLiteral("1");
  b.InicioVencimento = QStringLiteral("01/06/2026");
  b.FimVencimento = QStringLiteral("30/06/2026");
  cadaComando(
      [this] {
        p.executa("delete from recpag");
        for (int i = 0; i < 3; ++i) entrada("1", QStringLiteral("B%1").arg(i), 10 + i);
        p.roteiro.limpa();
      },
      [this, &b] {
        QDate i, f, pg;
        EXPECT_TRUE(ConfereBaixaMultipla(b, QDate(2026, 6, 15), i, f, pg).Texto.isEmpty());
        const ResultadoBaixaMultipla r = ExecutaBaixaMultipla(sessao(), b, i, f, pg);
        MostraMensagem(MensagemBaixaMultipla(sessao(), r), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
        return r.Erro.isEmpty();
      },
      3, "nada foi baixado");
}

// The next working day after a Friday, a Saturday or a Sunday is the Monday.
TEST(CprOperacoesRegras, UltimoDiaPagamentoEOProximoDiaUtil) {
  EXPECT_EQ(UltimoDiaPagamento(QDate(2026, 6, 15)), QDate(2026, 6, 16));
  EXPECT_EQ(UltimoDiaPagamento(QDate(2026, 6, 19)), QDate(2026, 6, 22));
  EXPECT_EQ(UltimoDiaPagamento(QDate(2026, 6, 20)), QDate(2026, 6, 22));
  EXPECT_EQ(UltimoDiaPagamento(QDate(2026, 6, 21)), QDate(2026, 6, 22));
}

// A row another workstation settles between the selection and the settlement is
// skipped and not counted.
TEST_F(CprOperacoes, BaixaMultiplaContaSoOQueBaixou) {
  p.executa("delete from recpag");
  for (int i = 0; i < 3; ++i) entrada("1", QStringLiteral("B%1").arg(i), 10 + i);
  // The other workstation settles B2 on its own connection and commits.
  const ResultadoBaixaMultipla r = baixaMultiplaComOutra("1", [this] {
    p.executa("update recpag set valorreal=valorprevisto,tipo='3',datapagamento='2026-06-14' where documento='B2'");
  });
  EXPECT_EQ(r.Quantidade, 2);
  EXPECT_EQ(MensagemBaixaMultipla(sessao(), r), QStringLiteral("Foram Baixados ( 2 ) Lançamentos, ANA !!!"));
  EXPECT_EQ(valor("select datapagamento from recpag where documento='B2'"), "2026-06-14");
}

// 12 sends B1 to lost funds after a0's bulk settlement selected it: a0 settles
// only the rows still open of the kind chosen.
TEST_F(CprOperacoes, BaixaMultiplaNaoBaixaOQueOutraEstacaoMandouAosPerdidos) {
  DuasEstacoes e(p.amb);
  p.executa("delete from recpag");
  for (int i = 0; i < 3; ++i) entrada("2", QStringLiteral("B%1").arg(i), 10 + i, 0, nullptr, "NORMAL", "JOAO");
  const ResultadoBaixaMultipla r =
      baixaMultiplaComOutra("2", [&] { e.B.executa("update recpag set tipo='8' where documento='B1'"); });
  EXPECT_EQ(r.Quantidade, 2);
  EXPECT_EQ(linhas("select concat_ws('|',documento,tipo,round(coalesce(valorreal,0),2)) from recpag order by documento"),
            (QStringList{"B0|4|10.00", "B1|8|0.00", "B2|4|12.00"}));
}

// 12 moves rows out of the selection after a0's bulk settlement chose them: a0
// settles only the rows that still meet every criterion it chose, and counts them.
TEST_F(CprOperacoes, BaixaMultiplaNaoBaixaOQueOutraEstacaoTirouDaSelecao) {
  DuasEstacoes e(p.amb);
  p.executa("delete from recpag");
  p.executa("delete from cliente where fantasia in ('JOAO','JOSE')");
  p.executa("insert into cliente (fantasia,atividade) values ('JOAO','BAR'),('JOSE','OFICINA')");
  for (const char* doc : {"OK", "VENC", "CLI", "EMP", "FORMA", "ATIV"})
    entrada("2", QLatin1String(doc), 10, 0, nullptr, "NORMAL", "JOAO");
  const ResultadoBaixaMultipla r = baixaMultiplaComOutra(
      "2",
      [&] {
        e.B.executa("update recpag set datavencimento='2026-07-02' where documento='VENC'");
        e.B.executa("update recpag set cliente='MARIA' where documento='CLI'");
        e.B.executa("update recpag set empresa='FILIAL' where documento='EMP'");
        e.B.executa("update recpag set formapagamento='PIX' where documento='FORMA'");
        e.B.executa("update recpag set cliente='JOSE' where documento='ATIV'");
      },
      [](PedidoBaixaMultipla& b) {
        b.Empresa = QStringLiteral("LOJA");
        b.FormaPagamento = QStringLiteral("BOLETO");
        b.Cliente = QStringLiteral("JOAO");
        b.Atividade = QStringLiteral("BAR");
      });
  EXPECT_EQ(r.Quantidade, 1);
  EXPECT_EQ(linhas("select concat_ws('|',documento,tipo,round(coalesce(valorreal,0),2)) from recpag order by documento"),
            (QStringList{"ATIV|2|0.00", "CLI|2|0.00", "EMP|2|0.00", "FORMA|2|0.00", "OK|4|10.00", "VENC|2|0.00"}));
}

// Two companies each have a customer "JOAO": LOJA's works in a garage and came
// by the radio, FILIAL's runs a bar and came by the radio too. A criterion of
// the customer is read on the customer of the row's own company: the bar
// lists and settles only FILIAL's receivable, the garage only LOJA's, and the
// radio lists each receivable once.
TEST_F(CprOperacoes, CriterioDoClienteEhDoClienteDaEmpresaDaLinha) {
  p.executa("delete from cliente where fantasia='JOAO'");
  p.executa("insert into cliente (fantasia,atividade,indicacao,empresa) values ('JOAO','OFICINA','RADIO','LOJA'),"
            "('JOAO','BAR','RADIO','FILIAL')");
  const struct {
    const char *atividade, *indicacao;
    QStringList listados;
  } casos[] = {{"BAR", "", {"F1"}}, {"OFICINA", "", {"L1"}}, {"", "RADIO", {"F1", "L1"}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.atividade) + c.indicacao);
    p.executa("delete from recpag");
    entrada("2", QStringLiteral("L1"), 10, 0, nullptr, "NORMAL", "JOAO");
    entrada("2", QStringLiteral("F1"), 20, 0, nullptr, "NORMAL", "JOAO");
    p.executa("update recpag set empresa='FILIAL' where documento='F1'");
    ValoresFiltroContas v;
    v.Especiais = ItensTipoEspecial().mid(0, 3);
    v.Atividade = QLatin1String(c.atividade);
    v.Indicacao = QLatin1String(c.indicacao);
    modulo(TipoConta::Receber, &v);
    QStringList listados;
    for (m_->RecPag.First(); !m_->RecPag.Eof(); m_->RecPag.Next())
      listados << m_->RecPag.FieldByName(QStringLiteral("documento"))->AsString();
    listados.sort();
    EXPECT_EQ(listados, c.listados);
    if (!*c.atividade) continue;
    PedidoBaixaMultipla b;
    b.Tipo = QStringLiteral("2");
    b.InicioVencimento = QStringLiteral("01/06/2026");
    b.FimVencimento = QStringLiteral("30/06/2026");
    b.Atividade = QLatin1String(c.atividade);
    QDate i, f, pg;
    ASSERT_TRUE(ConfereBaixaMultipla(b, QDate(2026, 6, 15), i, f, pg).Texto.isEmpty());
    EXPECT_EQ(ExecutaBaixaMultipla(sessao(), b, i, f, pg).Quantidade, 1);
    EXPECT_EQ(linhas("select documento from recpag where tipo='4'"), c.listados);
  }
}

// The dialog offered the account and form when it opened; 12, as a0's bulk
// settlement begins, disables or deletes the account, or renames or deletes the
// form: nothing is settled and the user is told which.
TEST_F(CprOperacoes, BaixaMultiplaComContaOuFormaMudadaEmOutraEstacaoNaoBaixa) {
  DuasEstacoes e(p.amb);
  const struct {
    const char *muda, *desfaz, *recusa;
  } casos[] = {{"update conta set ativa='N' where clienteconta='CAIXA'",
                "update conta set ativa='S' where clienteconta='CAIXA'",
                "a conta [CAIXA] foi excluída ou desativada em outra estação"},
               {"delete from conta where clienteconta='CAIXA'",
                "insert into conta (clienteconta,ativa) values ('CAIXA','S')",
                "a conta [CAIXA] foi excluída ou desativada em outra estação"},
               {"update formapag set descricao='DINHEIRO X' where descricao='DINHEIRO'",
                "update formapag set descricao='DINHEIRO' where descricao='DINHEIRO X'",
                "a forma de pagamento [DINHEIRO] foi excluída ou alterada em outra estação"},
               {"delete from formapag where descricao='DINHEIRO'",
                "insert into formapag (descricao,administracao,ativo) values ('DINHEIRO',0,'S')",
                "a forma de pagamento [DINHEIRO] foi excluída ou alterada em outra estação"}};
  p.executa("delete from recpag");
  for (int i = 0; i < 2; ++i) entrada("1", QStringLiteral("B%1").arg(i), 10 + i);
  PedidoBaixaMultipla b;
  b.Tipo = QStringLiteral("1");
  b.InicioVencimento = QStringLiteral("01/06/2026");
  b.FimVencimento = QStringLiteral("30/06/2026");
  b.Conta = QStringLiteral("CAIXA");
  b.Forma = QStringLiteral("DINHEIRO");
  QDate i, f, pg;
  ASSERT_TRUE(ConfereBaixaMultipla(b, QDate(2026, 6, 15), i, f, pg).Texto.isEmpty());
  for (const auto& c : casos) {
    SCOPED_TRACE(c.muda);
    ResultadoBaixaMultipla r;
    {
      kvtest::AntesDoComando outra([](const QString&) { return true; },
                                   [&] { e.B.executa(QString::fromLatin1(c.muda)); });
      r = ExecutaBaixaMultipla(sessao(), b, i, f, pg);
      EXPECT_TRUE(outra.disparou());
    }
    e.B.executa(QString::fromLatin1(c.desfaz));
    EXPECT_EQ(r.Quantidade, 0);
    EXPECT_TRUE(MensagemBaixaMultipla(sessao(), r).contains(QString::fromUtf8(c.recusa)))
        << MensagemBaixaMultipla(sessao(), r).toStdString();
    EXPECT_EQ(linhas("select concat_ws('|',documento,tipo,round(coalesce(valorreal,0),2),clienteconta) from recpag "
                     "order by documento"),
              (QStringList{"B0|1|0.00|BANCO 1", "B1|1|0.00|BANCO 1"}));
  }
  EXPECT_EQ(ExecutaBaixaMultipla(sessao(), b, i, f, pg).Quantidade, 2);
}

// 2,000 rows settled agree with an independent recomputation in SQL.
TEST_F(CprOperacoes, BaixaMultiplaDeDoisMilConfereComOSql) {
  std::mt19937 g(88);
  QStringList valores;
  for (int i = 0; i < 2400; ++i) {
    const int dia = 1 + int(g() % 60);
    const QDate venc = QDate(2026, 5, 1).addDays(dia);
    const bool pago = g() % 7 == 0;
    valores << QStringLiteral("('%1','M%2','%3',%4,%5,'%6','%7')")
                   .arg(g() % 5 == 0 ? QStringLiteral("2") : QStringLiteral("1"))
                   .arg(i)
                   .arg(g() % 3 == 0 ? QStringLiteral("OUTRO") : QStringLiteral("FORNECEDOR X"))
                   .arg(double(g() % 100000) / 100.0 + 0.01)
                   .arg(pago ? QStringLiteral("3") : (g() % 2 ? QStringLiteral("0") : QStringLiteral("null")))
                   .arg(venc.toString(QStringLiteral("yyyy-MM-dd")))
                   .arg(g() % 4 == 0 ? QStringLiteral("FILIAL") : QStringLiteral("LOJA"));
  }
  p.executa("insert into recpag (tipo,documento,cliente,valorprevisto,valorreal,datavencimento,empresa) values " +
            valores.join(u','));
  // The independent answer: the open payables of LOJA and FORNECEDOR X due in May and June.
  const QString esperado =
      "select documento from recpag where tipo='1' and coalesce(valorreal,0)<=0 and empresa='LOJA' and "
      "cliente='FORNECEDOR X' and datavencimento between '2026-05-01' and '2026-06-30' order by documento";
  const QStringList alvo = linhas(esperado);
  const QString soma = valor("select round(sum(valorprevisto),2) from recpag where documento in ('" + alvo.join("','") + "')");
  PedidoBaixaMultipla b;
  b.Tipo = QStringLiteral("1");
  b.InicioVencimento = QStringLiteral("01/05/2026");
  b.FimVencimento = QStringLiteral("30/06/2026");
  b.Empresa = QStringLiteral("LOJA");
  b.Cliente = QStringLiteral("FORNECEDOR X");
  QDate i, f, pg;
  ASSERT_TRUE(ConfereBaixaMultipla(b, QDate(2026, 6, 15), i, f, pg).Texto.isEmpty());
  const ResultadoBaixaMultipla r = ExecutaBaixaMultipla(sessao(), b, i, f, pg);
  EXPECT_EQ(r.Quantidade, alvo.size());
  EXPECT_GT(alvo.size(), 300);
  EXPECT_EQ(linhas("select documento from recpag where tipo='3' and valorreal=valorprevisto and "
                   "datapagamento=datavencimento and operador='ANA' order by documento"),
            alvo);
  EXPECT_EQ(valor("select round(sum(valorreal),2) from recpag where operador='ANA'"), soma);
}

// ---- Commission

TEST_F(CprOperacoes, ComissaoPorCasos) {
  entrada("2", "VN-1", 1000, 0, nullptr, "NORMAL", "JOAO");
  const SessaoFinanceiro s = sessao();
  const qint64 recno = valor("select recno from recpag where documento='VN-1'").toLongLong();
  const OrigemComissao o = LeOrigemComissao(s, recno);
  ASSERT_EQ(o.Recno, recno);
  EXPECT_EQ(double(o.Base), 1000.0);
  const QDate hoje(2026, 6, 15);
  ComissaoNova c = PreparaComissao(s, o, hoje);
  EXPECT_EQ(c.TipoLancamento, QStringLiteral("NORMAL"));  // the settings say DISTRIBUIDOR
  EXPECT_EQ(c.CustoPrincipal, QStringLiteral("COMISSOES"));
  EXPECT_EQ(c.ClienteConta, QStringLiteral("CAIXA"));
  EXPECT_EQ(c.Pagamento, hoje);
  c.Cliente = QStringLiteral("PEDRO");
  c.Previsto = ComissaoSobreBase(o.Base, 5);
  EXPECT_EQ(double(c.Previsto), 50.0);
  EXPECT_TRUE(GravaComissao(s, c, o.Base, hoje).Texto.isEmpty());
  EXPECT_EQ(valor("select concat_ws('|',tipo,round(valorprevisto,2),round(valorreal,2),datapagamento,tipolancamento,"
                  "documento,empresa,operador,id_recpag=recno) from recpag where cliente='PEDRO'"),
            QStringLiteral("6|50.00|50.00|2026-06-15|NORMAL|VN-1|LOJA|ANA|1"));
  // The same seller again on the document: refused with the message; another
  // company's document of the same number is another document.
  const QString existe = ComissaoJaExiste(s, QStringLiteral("PEDRO"), QStringLiteral("LOJA"), QStringLiteral("VN-1"));
  EXPECT_TRUE(existe.startsWith(QStringLiteral("ANA já existe comissão para PEDRO no registro [")));
  EXPECT_TRUE(existe.endsWith(QStringLiteral("] com este número de documento. Impossível realizar tarefa !!!")));
  EXPECT_TRUE(ComissaoJaExiste(s, QStringLiteral("PAU'LO"), QStringLiteral("LOJA"), QStringLiteral("VN-1")).isEmpty());
  EXPECT_TRUE(ComissaoJaExiste(s, QStringLiteral("PEDRO"), QStringLiteral("FILIAL"), QStringLiteral("VN-1")).isEmpty());
  // Without a payment date: to pay.
  c.Cliente = QStringLiteral("PAULO");
  c.Pagamento = QDate();
  EXPECT_TRUE(GravaComissao(s, c, o.Base, hoje).Texto.isEmpty());
  EXPECT_EQ(valor("select concat_ws('|',tipo,round(valorreal,2),coalesce(datapagamento,'-')) from recpag where "
                  "cliente='PAULO'"),
            QStringLiteral("5|0.00|-"));
  // The checks in order.
  struct Caso {
    const char* nome;
    std::function<void(ComissaoNova&)> muda;
    const char* texto;
    const char* foco;
  };
  const Caso casos[] = {
      {"acima de 100%", [](ComissaoNova& x) { x.Previsto = ComissaoSobreBase(1000, 101); },
       " a comissão não pode ser maior que o valor base !!!", "Percentual"},
      {"zero", [](ComissaoNova& x) { x.Previsto = 0; }, " valor da comissão deve ser maior que zero !!!", "Percentual"},
      {"futuro", [](ComissaoNova& x) { x.Pagamento = QDate(2026, 6, 16); }, " data de Pagamento > que Data Atual !!!",
       "DtPagamento"},
      {"conciliado sem pagamento",
       [](ComissaoNova& x) {
         x.Conciliado = QStringLiteral("SIM");
         x.Pagamento = QDate();
       },
       " evento Conciliado sem Data de Pagamento !!!", "DtPagamento"},
      {"sem conta", [](ComissaoNova& x) { x.ClienteConta.clear(); }, " conta de saque em branco !!!", "DBlConta"},
      {"sem vendedor", [](ComissaoNova& x) { x.Cliente.clear(); }, " nome do funcionário em branco !!!", "CbVendedor"},
      {"vencimento antes", [](ComissaoNova& x) { x.Vencimento = QDate(2026, 6, 1); },
       " Data Vencimento Menor que a data do Documento !!!", "DtVencimento"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    ComissaoNova x = c;
    x.Cliente = QStringLiteral("OUTRO");
    x.Pagamento = hoje;
    k.muda(x);
    const RecusaComissao r = GravaComissao(s, x, o.Base, hoje);
    EXPECT_EQ(r.Texto, QString::fromUtf8(k.texto));
    EXPECT_EQ(r.Foco, QString::fromUtf8(k.foco));
  }
  EXPECT_EQ(valor("select count(*) from recpag where cliente='OUTRO'"), QStringLiteral("0"));
  EXPECT_EQ(AnoCompletoComissao(QStringLiteral("15/03/24")), QStringLiteral("15/03/2024"));
  EXPECT_EQ(AnoCompletoComissao(QStringLiteral("15/03/2024")), QStringLiteral("15/03/2024"));
}

// A commission worked out of a receivable not yet received is stored "NÃO"
// reconciled unless the user ticks "Conciliado", as an entry saved in the
// accounts list is: left blank, a commission to pay was out of the open
// payables of the account balances (their forecast balance and what is overdue
// to pay), which take the entries not reconciled.
TEST_F(CprOperacoes, ComissaoNaoConciliadaEntraNoSaldoPrevisto) {
  entrada("2", "VN-1", 1000, 0, nullptr, "NORMAL", "JOAO");
  p.executa("update recpag set clienteconta='BANCO 1' where documento='VN-1'");
  const SessaoFinanceiro s = sessao();
  const OrigemComissao o = LeOrigemComissao(s, valor("select recno from recpag where documento='VN-1'").toLongLong());
  struct Caso {
    const char* vendedor;
    bool pago, conciliado;
    const char* gravado;  // kind|reconciled
  };
  const Caso casos[] = {{"PEDRO", false, false, "5|NÃO"}, {"PAULO", true, false, "6|NÃO"}, {"MARIA", true, true, "6|SIM"}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.vendedor);
    ComissaoNova c = PreparaComissao(s, o, hoje);
    c.Cliente = QString::fromUtf8(k.vendedor);
    c.Previsto = ComissaoSobreBase(o.Base, 5);
    if (!k.pago) c.Pagamento = QDate();
    if (k.conciliado) c.Conciliado = QStringLiteral("SIM");
    ASSERT_TRUE(GravaComissao(s, c, o.Base, hoje).Texto.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("select concat_ws('|',tipo,conciliado) from recpag where cliente='%1'")
                        .arg(c.Cliente)),
              QString::fromUtf8(k.gravado));
  }
  PedidoSaldo q;
  q.Inicio = QDate(2026, 6, 1);
  q.Fim = QDate(2026, 6, 30);
  for (const LinhaSaldo& l : ProcessaSaldo(s, q, QDate(2026, 6, 20))) {
    if (l.ClienteConta != u"CAIXA") continue;
    EXPECT_EQ(double(l.SaldoNaoConciliado), -150.0);  // the two paid (100) and the one to pay (50)
    EXPECT_EQ(double(l.Pagarvencido), 50.0);
  }
}

// ---- Upload

// The finance FTP folder of a file server and a small PDF to send, given to a
// session with a password that the server refuses ("errada") or takes.
struct EnvioDeTeste {
  ServidorArquivos ftp;
  QTemporaryDir pasta;
  QString pdf = pasta.filePath(QStringLiteral("nota.pdf"));
  EnvioDeTeste() {
    ftp.escreve(QStringLiteral("fin/.keep"), QByteArray());
    QFile f(pdf);
    if (!f.open(QIODevice::WriteOnly) || f.write("%PDF-1.4 teste") <= 0) pdf.clear();
  }
  bool pronto() const { return ftp.ativo() && !pdf.isEmpty(); }
  void poeEm(SessaoFinanceiro& s, const QString& Senha = QStringLiteral("errada")) const {
    s.PastaPrograma = pasta.path();
    s.Ftp = {ftp.endereco(), QStringLiteral("fin"), ftp.usuario(), ProtegeSegredo(kvrede::rede(), Senha)};
  }
};

TEST_F(CprOperacoes, EnvioDoPdfAoFtpDoFinanceiro) {
  const EnvioDeTeste envio;
  ASSERT_TRUE(envio.pronto());
  const ServidorArquivos& ftp = envio.ftp;
  const QString& pdf = envio.pdf;
  entrada("1", "U1", 10);
  p.executa("update recpag set id_recpag=null");
  const qint64 recno = valor("select recno from recpag").toLongLong();
  SessaoFinanceiro s = sessao();
  envio.poeEm(s);
  // A refused login: nothing stored but the number.
  const QString falha = EnviaDocumentoFinanceiro(s, recno, pdf);
  EXPECT_TRUE(falha.startsWith(QStringLiteral("ANA, transferência não foi efetivada !!!"))) << falha.toStdString();
  EXPECT_EQ(valor("select concat(coalesce(docftp,'-'),'|',id_recpag=recno) from recpag"), QStringLiteral("-|1"));
  // The right password: sent, then DocFtp.
  s.Ftp.SenhaGuardada = ProtegeSegredo(kvrede::rede(), ftp.senha());
  QString nome;
  EXPECT_TRUE(EnviaDocumentoFinanceiro(s, recno, pdf, &nome).isEmpty());
  EXPECT_EQ(nome, QStringLiteral("doc_id%1").arg(recno));
  EXPECT_EQ(valor("select docftp from recpag"), nome);
  EXPECT_TRUE(QFile::exists(ftp.pasta() + QStringLiteral("/fin/") + nome + QStringLiteral(".zip")));
  // An entry deleted since the list read it (at another workstation): told so,
  // nothing sent, where it was sent under its number and told as sent.
  entrada("1", "U2", 10);
  const qint64 apagado = valor("select max(recno) from recpag").toLongLong();
  p.executa(QStringLiteral("delete from recpag where recno=%1").arg(apagado));
  EXPECT_EQ(EnviaDocumentoFinanceiro(s, apagado, pdf), QStringLiteral("ANA, o lançamento não existe mais !!!"));
  EXPECT_FALSE(QFile::exists(ftp.pasta() + QStringLiteral("/fin/doc_id%1.zip").arg(apagado)));
  // Without a password setting: the settings message.
  s.Ftp.SenhaGuardada.clear();
  EXPECT_TRUE(EnviaDocumentoFinanceiro(s, recno, pdf).startsWith(QStringLiteral("ANA, defina primeiro na configuração ")));
}

// An entry without a number (a purchase's payable) sent while 12 is giving
// another entry the number that is this one's record number (a number drawn on
// the counter, not yet committed): the entry waits for it and takes the next
// number, where it took its own and the two entries shared one number.
TEST_F(CprOperacoes, NumeroDoLancamentoEnviadoNaoRepeteOQueOutraEstacaoDa) {
  DuasEstacoes e(p.amb);
  const EnvioDeTeste envio;
  ASSERT_TRUE(envio.pronto());
  entrada("1", "OUTRO", 10);
  entrada("1", "CP-00000001-F01", 20);
  const qint64 outro = valor("select recno from recpag where documento='OUTRO'").toLongLong();
  const qint64 recno = valor("select recno from recpag where documento='CP-00000001-F01'").toLongLong();
  p.executa(QStringLiteral("update recpag set id_recpag=null where recno=%1").arg(recno));
  SessaoFinanceiro s = sessao();
  envio.poeEm(s);
  e.B.seguraAteOutraEsperar({QStringLiteral("update recpag set id_recpag=%1 where recno=%2").arg(recno).arg(outro)},
                            QStringLiteral("id_recpag="), [&] { EnviaDocumentoFinanceiro(s, recno, envio.pdf); });
  EXPECT_EQ(valor(QStringLiteral("select count(*) from recpag where id_recpag=%1").arg(recno)), QStringLiteral("1"));
  EXPECT_GT(valor(QStringLiteral("select id_recpag from recpag where recno=%1").arg(recno)).toLongLong(), recno);
}

}  // namespace
}  // namespace kvtest
