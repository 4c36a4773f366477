// The collection screen's payment panel and print panel driven as a clerk
// would, against the test server: the marked debts totalled with the charges
// and the discount, the plan built by keys, the refusals before anything is
// written, the renegotiation carried out with the debt confession previewed,
// and the listings, debit notice, letters and receipt written as PDF and read
// back with pdftotext.
#include <QHash>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "finance/gui/CobImpPar.h"
#include "finance/gui/CobListagens.h"
#include "finance/gui/PrCobranca.h"
#include "finance/tests/CobraTelaTeste.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvRelatorioPintor.h"
#include "platform/tests/KvRelatorioTestUtil.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "tests/support/KvDuasEstacoesTeste.h"

namespace kvtest {
namespace {

using namespace kv::teste;

class CobraPagamento : public CobraTela {
protected:
  void SetUp() override {
    CobraTela::SetUp();
    cadastros();
    for (const char* t : {"hstcobra", "bordero"}) p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("update configcalimo set CobCidadeEstado='RECIFE - PE',CobEncargos=10");
    p.executa("update empresa set razaosocial='LOJA MODELO LTDA',cnpj='11.111.111/0001-11',endereco='RUA DA LOJA' "
              "where descricao='LOJA'");
    p.executa("update cliente set cpf='111.222.333-96',endereco='RUA A',bairro='CENTRO',cidade='SALVADOR',uf='BA' "
              "where fantasia='JOAO'");
    // Every print is kept as the text of its PDF, in order.
    DefineExecucaoFormularioFortes([this](std::shared_ptr<TFormularioImpressao> f, const QString& Modo, int,
                                          const QString&) {
      modos << Modo;
      formularios << f;
      ASSERT_TRUE(f->Relatorio()->Prepare());
      textos << pdf(f->Relatorio()->Pages());
      f->FormClose();
    });
    DefineJanelaRelatorioFast([this](TRLReport&, const kv::rel::Paginas& paginas) { textos << pdf(paginas); });
  }
  void TearDown() override {
    DefineExecucaoFormularioFortes({});
    DefineJanelaRelatorioFast({});
    formularios.clear();
    CobraTela::TearDown();
  }
  QString pdf(const kv::rel::Paginas& Paginas) {
    const QString arquivo = pasta.filePath(QStringLiteral("p%1.pdf").arg(textos.size()));
    EXPECT_TRUE(GravaPdf(Paginas, arquivo));
    return textoDoPdf(arquivo).simplified();  // a paragraph wrapped on the page reads as one line
  }
  // Marks the listed rows of these documents by double click.
  void marca(TCobranca* t, const QStringList& Documentos) {
    const QStringList docs = documentos(t);
    for (const QString& d : Documentos) duplo(t->DbgCobranca, static_cast<int>(docs.indexOf(d)), "documento");
  }
  static void digita(QWidget* Campo, const QString& Texto) {
    Campo->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(Campo)) e->selectAll();
    QTest::keyClicks(Campo, Texto);
  }
  static void enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
  // Alt+P, the print entry chosen (the last, blank one for an empty text), Enter.
  static void imprime(TCobranca* t, const QString& Entrada) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(t->PnImprimir->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), t->CbTipoListagem);
    const auto itens = t->CbTipoListagem->findItems(Entrada, Qt::MatchExactly);
    ASSERT_FALSE(itens.isEmpty()) << Entrada.toStdString();
    t->CbTipoListagem->setCurrentItem(itens.last());
    enter();
  }
  // JOAO's J10 and J45 on the payment panel, in a plan of two instalments ready
  // to be carried out.
  void planoDeJ10EJ45(TCobranca* t) {
    marca(t, {"J10", "J45"});
    QTest::mouseClick(t->BtPagamento, Qt::LeftButton);
    ASSERT_TRUE(t->PnPagamento->isVisible());
    digita(t->PagamentoParcelas, QStringLiteral("2"));
    t->PagamentoSiga->click();
    ASSERT_EQ(t->Arquivos->Parcela->RecordCount(), 2);
    t->EdPrincipal->setCurrentText(QStringLiteral("VENDAS"));
    t->EdSecundario->setCurrentText(QStringLiteral("MERCADORIAS"));
    t->EdFormaPagamento->setCurrentText(QStringLiteral("BOLETO"));
    t->MemoOrigemDebito->setPlainText(QStringLiteral("Compras de maio"));
  }

  GuardaGlobal singular_{MoedaSingular, QStringLiteral("REAL")}, plural_{MoedaPlural, QStringLiteral("REAIS")};
  QTemporaryDir pasta;
  QStringList textos, modos;
  QList<std::shared_ptr<TFormularioImpressao>> formularios;
};

TEST_F(CobraPagamento, PainelPlanoEfetivacaoEInstrumento) {
  TCobranca* t = abre();
  // Nothing marked: refused, and the panel stays shut.
  QTest::mouseClick(t->BtPagamento, Qt::LeftButton);
  EXPECT_EQ(p.roteiro.ultima().texto,
            QStringLiteral("ANA, é necessário dar duplo click nos registros que serão pagos pelo clientes !!!"));
  EXPECT_FALSE(t->PnPagamento->isVisible());

  marca(t, {"J10", "J45"});
  QTest::mouseClick(t->BtPagamento, Qt::LeftButton);
  ASSERT_TRUE(t->PnPagamento->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), t->PgValorEntrada);
  // JOAO: fine 10 %, 1 % a day: 100 for 10 days is 120, 200 for 45 days is 310;
  // the proposed charges of 10 % make 473.
  EXPECT_EQ(t->PgCliente->text(), QStringLiteral("JOAO"));
  EXPECT_EQ(t->PgEmpresa->text(), QStringLiteral("LOJA"));
  EXPECT_EQ(t->PgValorDivida->text(), QStringLiteral("300,00"));
  EXPECT_EQ(t->PgEncargos->text(), QStringLiteral("10,00"));
  EXPECT_EQ(t->PgValorCorrigido->text(), QStringLiteral("473,00"));
  EXPECT_EQ(t->PagamentoJuros->text(), QStringLiteral("1,0000"));
  // A discount of 50 (typed with the point) gives 423; the charges stay.
  digita(t->PgDesconto, QStringLiteral("50.00"));
  enter();
  EXPECT_EQ(t->PgDesconto->text(), QStringLiteral("50,00"));
  EXPECT_EQ(t->PgValorCorrigido->text(), QStringLiteral("423,00"));
  digita(t->PgDesconto, QStringLiteral("5x"));
  enter();
  EXPECT_TRUE(p.roteiro.ultima().texto.startsWith(QStringLiteral("ANA, o campo [R$ Desconto]")));
  digita(t->PgDesconto, QStringLiteral("50,00"));
  enter();

  // The plan by keys: no entry, "03" instalments, no interest, from 31/07/2026.
  digita(t->PagamentoParcelas, QStringLiteral("03"));
  digita(t->PagamentoJuros, QStringLiteral("0"));
  t->PrimeiraParcela->SetText(QString());
  t->PrimeiraParcela->setFocus();
  QTest::keyClicks(t->PrimeiraParcela, QStringLiteral("31072026"));
  t->PagamentoSiga->click();
  EXPECT_EQ(QApplication::focusWidget(), t->DbgParcelamento);
  QStringList plano;
  TDataSet* d = t->Arquivos->Parcela.get();
  for (d->First(); !d->Eof(); d->Next())
    plano << d->FieldByName(QStringLiteral("Documento"))->AsString() + u' ' +
                 d->FieldByName(QStringLiteral("Vencimento"))->Value().toDate().toString(QStringLiteral("dd/MM")) +
                 u' ' + QString::number(d->FieldByName(QStringLiteral("Valor"))->AsFloat(), 'f', 2);
  EXPECT_EQ(plano, QStringList({"NP-01/3 31/07 141.00", "NP-02/3 31/08 141.00", "NP-03/3 30/09 141.00"}));
  EXPECT_EQ(t->TotalParcelamento->text(), QStringLiteral("423,00"));

  // Refusals before anything is written: the lookups, then the origin.
  const QString antes = valor("select concat(count(*),':',sum(valorprevisto)) from recpag");
  t->EfetivarParcelamento->click();
  EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("ANA, Centro de Custo Principal não Pode Ficar em Branco !!!"));
  EXPECT_EQ(QApplication::focusWidget(), t->EdPrincipal);
  t->EdPrincipal->setCurrentText(QStringLiteral("VENDAS"));
  t->EdSecundario->setCurrentText(QStringLiteral("MERCADORIAS"));
  t->EdFormaPagamento->setCurrentText(QStringLiteral("BOLETO"));
  EXPECT_EQ(t->EdPrincipal->findText(QStringLiteral("DESPESAS")), -1);  // a payables' centre is not offered
  t->EfetivarParcelamento->click();
  EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("ANA, é necessário Preencher a Origem da Dívida !!!"));
  EXPECT_EQ(valor("select concat(count(*),':',sum(valorprevisto)) from recpag"), antes);
  EXPECT_TRUE(textos.isEmpty());
  QTest::keyClicks(t->MemoOrigemDebito, QStringLiteral("Compras de 'maio'"));

  t->EfetivarParcelamento->click();
  EXPECT_EQ(valor("select count(*) from recpag where documento in ('J10','J45')"), QStringLiteral("0"));
  EXPECT_EQ(linhas("select concat(documento,':',valorprevisto) from hstcobra order by documento"),
            QStringList({"J10:100.0000", "J45:200.0000"}));
  const QStringList novos =
      linhas("select concat(left(documento,7),':',tipo,':',valorprevisto,':',historico) from recpag "
             "where documento like 'NP-%' order by documento");
  EXPECT_EQ(novos, QStringList({"NP-01/3:2:141.0000:Compras de 'maio'", "NP-02/3:2:141.0000:Compras de 'maio'",
                                "NP-03/3:2:141.0000:Compras de 'maio'"}));
  EXPECT_EQ(linhas("select concat(plano,':',ocorrencia,':',valornegociado) from bordero order by documento"),
            QStringList({"01/3:Pendente:423.0000", "02/3:Pendente:423.0000", "03/3:Pendente:423.0000"}));
  // The marks are freed, the slips may be issued, the panel stays for them.
  EXPECT_TRUE(t->Arquivos->Marcados().isEmpty());
  EXPECT_TRUE(t->BtBoleto->isEnabled());
  EXPECT_FALSE(t->EfetivarParcelamento->isEnabled());
  EXPECT_TRUE(t->PnPagamento->isVisible());
  EXPECT_EQ(documentos(t), QStringList({"M70", "M95"}));  // the new ones are not overdue yet

  // The debt confession, previewed once carried out.
  ASSERT_EQ(textos.size(), 1);
  EXPECT_EQ(modos, QStringList({"V"}));
  const QString& instrumento = textos[0];
  for (const char* s : {"Instrumento Particular de Composição de Dívida", "LOJA MODELO LTDA", "11.111.111/0001-11",
                        "JOAO DA SILVA ME", "111.222.333-96", "RUA A - CENTRO - SALVADOR - BA", "Compras de 'maio'",
                        "NP-01/3", "NP-03/3", "30/09/2026", "141,00", "423,00", "em (3) parcelas, vincendas no dia 30",
                        "R$ 423,00 (QUATROCENTOS E VINTE E TRES REAIS)", "Comarca de RECIFE - PE", "RECIFE - PE, Segunda 15 de Junho de 2026",
                        "Testemunhas"})
    EXPECT_TRUE(instrumento.contains(QString::fromUtf8(s))) << s;
  EXPECT_FALSE(instrumento.contains(QStringLiteral("Salvador,")));

  // "Boleto" checks the slips of the receivables just written (here their form refuses slips).
  p.executa("update formapag set usarboleto='N' where descricao='BOLETO'");
  t->BtBoleto->click();
  EXPECT_EQ(p.roteiro.ultima().texto,
            QStringLiteral("ANA forma de pagamento BOLETO não autorizada para geração de boleto !!!"));

  // Esc closes the panel and keeps the screen.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(t->PnPagamento->isVisible());
  EXPECT_NE(CobrancaAberta(), nullptr);
}

// The first instalment's date typed with a two-digit year, or its day's first
// place left blank, starts the plan, where it was refused as incorrect.
TEST_F(CobraPagamento, PlanoComPrimeiraParcelaDeAnoCurto) {
  TCobranca* t = abre();
  marca(t, {"J10", "J45"});
  QTest::mouseClick(t->BtPagamento, Qt::LeftButton);
  ASSERT_TRUE(t->PnPagamento->isVisible());
  digita(t->PagamentoParcelas, QStringLiteral("02"));
  digita(t->PagamentoJuros, QStringLiteral("0"));
  const struct {
    int cursor;
    const char* digita;
    const char* vencimentos;
  } casos[] = {
      {0, "310726", "31/07/2026 31/08/2026"},
      {1, "50826", "05/08/2026 05/09/2026"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digita);
    t->PrimeiraParcela->SetText(QString());
    t->PrimeiraParcela->setFocus();
    t->PrimeiraParcela->setCursorPosition(c.cursor);
    QTest::keyClicks(t->PrimeiraParcela, QString::fromLatin1(c.digita));
    t->PagamentoSiga->click();
    EXPECT_EQ(QApplication::focusWidget(), t->DbgParcelamento) << p.roteiro.ultima().texto.toStdString();
    QStringList vencimentos;
    TDataSet* d = t->Arquivos->Parcela.get();
    for (d->First(); !d->Eof(); d->Next())
      vencimentos << d->FieldByName(QStringLiteral("Vencimento"))->Value().toDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(vencimentos.join(u' '), QString::fromLatin1(c.vencimentos));
  }
}

TEST_F(CobraPagamento, PlanoComEntradaEditadoNaGrade) {
  TCobranca* t = abre();
  marca(t, {"M70", "M95"});
  QTest::mouseClick(t->BtPagamento, Qt::LeftButton);
  // MARIA has no rates of her own: the defaults 2 % and 0.5 % a day.
  // 300 for 70 days: 6 + 300 + 105 = 411; 400 for 95 days: 8 + 400 + 190 = 598.
  EXPECT_EQ(t->PgValorDivida->text(), QStringLiteral("700,00"));
  digita(t->PgEncargos, QStringLiteral("0"));
  enter();
  EXPECT_EQ(t->PgValorCorrigido->text(), QStringLiteral("1.009,00"));
  // An entry above the corrected value is refused.
  digita(t->PgValorEntrada, QStringLiteral("2000,00"));
  digita(t->PagamentoParcelas, QStringLiteral("2"));
  digita(t->PagamentoJuros, QStringLiteral("0"));
  t->PagamentoSiga->click();
  EXPECT_EQ(p.roteiro.ultima().texto,
            QStringLiteral("ANA, o valor da entrada não pode ser maior que o valor corrigido da dívida !!!"));
  digita(t->PgValorEntrada, QStringLiteral("109,00"));
  t->PagamentoSiga->click();
  ASSERT_EQ(t->Arquivos->Parcela->RecordCount(), 3);
  EXPECT_EQ(t->TotalParcelamento->text(), QStringLiteral("1.009,00"));
  // The clerk changes the second instalment's value and bank in the grid.
  TDataSet* d = t->Arquivos->Parcela.get();
  d->First();
  d->Next();
  d->Edit();
  d->FieldByName(QStringLiteral("Valor"))->SetAsFloat(460);
  d->FieldByName(QStringLiteral("Banco"))->SetAsString(QStringLiteral("BANCO X"));
  d->Post();
  EXPECT_EQ(t->TotalParcelamento->text(), QStringLiteral("1.019,00"));
  t->EdPrincipal->setCurrentText(QStringLiteral("GERAL"));
  t->EdSecundario->setCurrentText(QStringLiteral("DIVERSOS"));
  t->EdFormaPagamento->setCurrentText(QStringLiteral("DINHEIRO"));
  t->MemoOrigemDebito->setPlainText(QStringLiteral("Saldo de 2025"));
  t->EfetivarParcelamento->click();
  EXPECT_EQ(linhas("select concat(left(documento,7),':',tipo,':',valorprevisto,':',ifnull(datapagamento,'-'),':',"
                   "clienteconta) from recpag where documento like 'NP-%' order by documento"),
            QStringList({"NP-00/2:4:109.0000:2026-06-15:", "NP-01/2:2:460.0000:-:BANCO X",
                         "NP-02/2:2:450.0000:-:"}));
  ASSERT_EQ(textos.size(), 1);
  EXPECT_TRUE(textos[0].contains(QStringLiteral("1.019,00")));
  EXPECT_TRUE(textos[0].contains(QStringLiteral("BANCO X")));
  // The instrument again from its button, while the plan is on the panel.
  t->BtParcelamento->click();
  EXPECT_EQ(textos.size(), 2);
}

// The clerk types an instalment's value in the plan grid: what is no amount to
// the cent is refused naming the instalment and the value stays; an instalment
// left at 0,00 stops the renegotiation with the debts untouched.
TEST_F(CobraPagamento, ValorDaParcelaDigitadoNaGrade) {
  TCobranca* t = abre();
  marca(t, {"M70", "M95"});
  QTest::mouseClick(t->BtPagamento, Qt::LeftButton);
  digita(t->PgEncargos, QStringLiteral("0"));
  enter();
  digita(t->PgValorEntrada, QStringLiteral("109,00"));
  digita(t->PagamentoParcelas, QStringLiteral("2"));
  digita(t->PagamentoJuros, QStringLiteral("0"));
  t->PagamentoSiga->click();
  TDataSet* d = t->Arquivos->Parcela.get();
  ASSERT_EQ(d->RecordCount(), 3);
  // The value cell of NP-01/2, typed and handed over with Enter.
  auto digitaValor = [&](const QString& Texto) {
    d->First();
    d->Next();
    t->DbgParcelamento->SetSelectedIndex(2);
    t->DbgParcelamento->setFocus();
    QTest::keyClick(t->DbgParcelamento, Qt::Key_F2);
    QWidget* ed = QApplication::focusWidget();
    QTest::keyClick(ed, Qt::Key_Home);
    QTest::keyClick(ed, Qt::Key_End, Qt::ShiftModifier);
    if (!Texto.isEmpty()) QTest::keyClicks(ed, Texto);
    else QTest::keyClick(ed, Qt::Key_Delete);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (d->State() == dsEdit) d->Post();
    d->First();
    d->Next();
    return d->FieldByName(QStringLiteral("Valor"))->AsFloat();
  };
  const struct {
    const char* texto;
    double valor;
    bool recusado;
  } casos[] = {{"abc", 450, true}, {"45x", 450, true}, {"", 450, true}, {"12,345", 450, true},
               {"460,50", 460.5, false}, {"1.000,25", 1000.25, false}};
  for (const auto& c : casos) [&] {
    SCOPED_TRACE(c.texto);
    digitaValor(QStringLiteral("450,00"));
    const size_t mensagens = p.roteiro.mensagens().size();
    EXPECT_DOUBLE_EQ(digitaValor(QString::fromUtf8(c.texto)), c.valor);
    if (c.recusado) {
      ASSERT_GT(p.roteiro.mensagens().size(), mensagens) << "nothing refused";
      EXPECT_TRUE(p.roteiro.ultima().texto.startsWith(QStringLiteral("ANA, o campo [Valor da parcela NP-01/2]")))
          << p.roteiro.ultima().texto.toStdString();
    }
  }();
  digitaValor(QStringLiteral("0"));
  t->EdPrincipal->setCurrentText(QStringLiteral("GERAL"));
  t->EdSecundario->setCurrentText(QStringLiteral("DIVERSOS"));
  t->EdFormaPagamento->setCurrentText(QStringLiteral("DINHEIRO"));
  t->MemoOrigemDebito->setPlainText(QStringLiteral("Saldo de 2025"));
  t->EfetivarParcelamento->click();
  EXPECT_EQ(p.roteiro.ultima().texto,
            QStringLiteral("ANA, a parcela NP-01/2 precisa de vencimento e de valor, Verifique !!!"));
  EXPECT_EQ(linhas("select documento from recpag where documento like 'NP-%'"), QStringList());
  EXPECT_EQ(linhas("select documento from recpag where documento in ('M70','M95') order by documento"),
            QStringList({"M70", "M95"}));
}

// The synthetic listing takes the marks among the rows the list shows: MARIA's
// M70 marked, then the list filtered to JOAO, lists JOAO's debts whole, where
// it printed an empty listing; and with M70 marked on the list and deleted at
// station 12 meanwhile, nothing is printed and the user is told, where an empty
// listing came out as the marked debts'.
TEST_F(CobraPagamento, ListagemSinteticaConsideraAsMarcasDaLista) {
  DuasEstacoes e(p.amb);
  TCobranca* t = abre();
  marca(t, {"M70"});
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
  QTest::keyClicks(t->ClienteFilter, QStringLiteral("JOAO"));
  t->FiltroSiga->click();
  ASSERT_EQ(documentos(t), QStringList({"J10", "J45"}));
  imprime(t, QStringLiteral("Listagem Sintética"));
  ASSERT_EQ(textos.size(), 1);
  for (const char* s : {"J10", "J45"}) EXPECT_TRUE(textos[0].contains(QString::fromUtf8(s))) << s;
  EXPECT_FALSE(textos[0].contains(QStringLiteral("M70")));

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
  t->ClienteFilter->clear();
  t->FiltroSiga->click();
  ASSERT_EQ(documentos(t), QStringList({"J10", "J45", "M70", "M95"}));
  e.B.executa("delete from recpag where documento='M70'");
  p.roteiro.limpa();
  imprime(t, QStringLiteral("Listagem Sintética"));
  EXPECT_EQ(textos.size(), 1);
  EXPECT_EQ(p.roteiro.textos(), QStringList{"ANA não existem dados para serem impressos !!!"});
}

// JOAO's J10 and J45 are on a0's payment panel when station 12 passes J45 to
// MARIA (it was hers): carrying out is refused naming J45 and both customers,
// and nothing is archived, removed or written.
TEST_F(CobraPagamento, DebitoPassadoAOutroClienteEmOutraEstacaoNaoERenegociado) {
  DuasEstacoes e(p.amb);
  TCobranca* t = abre();
  ASSERT_NO_FATAL_FAILURE(planoDeJ10EJ45(t));
  e.B.executa("update recpag set cliente='MARIA',id_cliente=null where documento='J45'");
  const QString antes = valor("select concat(count(*),':',sum(valorprevisto)) from recpag");
  t->EfetivarParcelamento->click();
  EXPECT_EQ(p.roteiro.ultima().texto,
            QStringLiteral("ANA, o débito [J45] foi passado do cliente [JOAO] para [MARIA] em outra estação, filtre "
                           "novamente e refaça o parcelamento !!!"));
  EXPECT_EQ(valor("select concat(count(*),':',sum(valorprevisto)) from recpag"), antes);
  EXPECT_EQ(linhas("select concat(documento,':',cliente) from recpag where documento in ('J10','J45') order by 1"),
            QStringList({"J10:JOAO", "J45:MARIA"}));
  EXPECT_EQ(valor("select (select count(*) from hstcobra)+(select count(*) from bordero)"), QStringLiteral("0"));
  EXPECT_TRUE(t->EfetivarParcelamento->isEnabled());
}

// The same when 12 passes J45 from LOJA to FILIAL (it was that store's sale):
// FILIAL's credit is not archived and replaced by instalments of LOJA.
TEST_F(CobraPagamento, DebitoPassadoAOutraEmpresaEmOutraEstacaoNaoERenegociado) {
  DuasEstacoes e(p.amb);
  TCobranca* t = abre();
  ASSERT_NO_FATAL_FAILURE(planoDeJ10EJ45(t));
  ASSERT_EQ(t->PgEmpresa->text(), QStringLiteral("LOJA"));
  e.B.executa("update recpag set empresa='FILIAL' where documento='J45'");
  const QString antes = valor("select concat(count(*),':',sum(valorprevisto)) from recpag");
  t->EfetivarParcelamento->click();
  EXPECT_EQ(p.roteiro.ultima().texto,
            QStringLiteral("ANA, o débito [J45] foi passado da empresa [LOJA] para [FILIAL] em outra estação, filtre "
                           "novamente e refaça o parcelamento !!!"));
  EXPECT_EQ(valor("select concat(count(*),':',sum(valorprevisto)) from recpag"), antes);
  EXPECT_EQ(linhas("select concat(documento,':',empresa) from recpag where documento in ('J10','J45') order by 1"),
            QStringList({"J10:LOJA", "J45:FILIAL"}));
  EXPECT_EQ(linhas("select documento from recpag where documento like 'NP-%'"), QStringList());
  EXPECT_EQ(valor("select (select count(*) from hstcobra)+(select count(*) from bordero)"), QStringLiteral("0"));
  EXPECT_TRUE(t->EfetivarParcelamento->isEnabled());
}

TEST_F(CobraPagamento, ListagensAvisoCartasERecibo) {
  p.executa("update recpag set historico='Venda a prazo de maio' where documento='M70'");
  p.executa("insert into ocorreu (cliente,operador,ocorrencia,contato,datahoracontato,datahoraconcluido) values "
            "('MARIA','ANA','LIGOU','IRMA','2026-06-10 09:00:00','2026-06-10 09:00:00')");
  p.executa("update cliente set nome='MARIA DE SOUZA',cpf='222.333.444-05',fonecomercial='7133330000' "
            "where fantasia='MARIA'");
  TCobranca* t = abre();
  auto escolhe = [&](const QString& Entrada) { imprime(t, Entrada); };
  // A letter before any filter is refused.
  t->EdRemetente->setText(QStringLiteral("LOJA MODELO LTDA"));
  escolhe(QStringLiteral("Carta de Cobrança tipo ( 2 )"));
  EXPECT_EQ(p.roteiro.ultima().texto, QStringLiteral("ANA, para emissão de carta é necessário filtrar os dados a "
                                                     "serem impressos na carta !!!"));
  EXPECT_TRUE(textos.isEmpty());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

  // The synthetic listing: the whole list, then only the marked.
  escolhe(QStringLiteral("Listagem Sintética"));
  ASSERT_EQ(textos.size(), 1);
  for (const char* s : {"Listagem Sintética de Relação de Cobrança", "Todo o Arquivo", "J10", "J45", "M70", "M95",
                        "7133330000", "1.000,00"})
    EXPECT_TRUE(textos[0].contains(QString::fromUtf8(s))) << s;
  // Corrected with the settings' fine and interest, not JOAO's own terms (his
  // J10 would be 120,00 and J45 310,00): J10 107,00, J45 249,00, in all 1.365,00.
  for (const char* s : {"107,00", "249,00", "1.365,00"}) EXPECT_TRUE(textos[0].contains(QString::fromUtf8(s))) << s;
  for (const char* s : {"120,00", "310,00"}) EXPECT_FALSE(textos[0].contains(QString::fromUtf8(s))) << s;
  t->DbgCobranca->setFocus();
  marca(t, {"M70"});
  escolhe(QStringLiteral("Listagem Sintética"));
  ASSERT_EQ(textos.size(), 2);
  EXPECT_TRUE(textos[1].contains(QStringLiteral("M70")));
  EXPECT_FALSE(textos[1].contains(QStringLiteral("J10")));
  EXPECT_TRUE(textos[1].contains(QStringLiteral("411,00")));  // its corrected value

  // The analytic listing: each debt with its customer's occurrences.
  escolhe(QStringLiteral("Listagem Analítica"));
  ASSERT_EQ(textos.size(), 3);
  for (const char* s : {"Listagem Analítica de Relação de Cobrança", "MARIA", "IRMA", "LIGOU", "1.000,00"})
    EXPECT_TRUE(textos[2].contains(QString::fromUtf8(s))) << s;
  {
    // On the grouped generic list form: the debt's pairs on the group line, the
    // occurrence in the first column under it, the total of the debts.
    QHash<QString, QStringList> porElemento;
    for (const auto& pg : formularios.last()->Relatorio()->Pages().Lista)
      for (const auto& i : pg.Itens)
        if (!i.Texto.isEmpty()) porElemento[i.Elemento] << i.Texto;
    EXPECT_TRUE(porElemento.value(QStringLiteral("MLb01")).contains(QStringLiteral("Cliente:")));
    EXPECT_TRUE(porElemento.value(QStringLiteral("MDb01")).contains(QStringLiteral("MARIA")));
    EXPECT_TRUE(porElemento.value(QStringLiteral("MLb03")).contains(QStringLiteral("Valor:")));
    EXPECT_TRUE(porElemento.value(QStringLiteral("Db01")).contains(QStringLiteral("LIGOU")));
    EXPECT_TRUE(porElemento.value(QStringLiteral("Lb01")).contains(QStringLiteral("Ocorrência")));
    EXPECT_EQ(porElemento.value(QStringLiteral("SomaLabel1")), QStringList{QStringLiteral("Total....:")});
    EXPECT_EQ(porElemento.value(QStringLiteral("Soma1")).size(), 1);
  }

  // The debit notice of the current customer (MARIA, on M70): her debts, marked or not.
  t->DbgCobranca->setFocus();
  ASSERT_TRUE(t->Arquivos->RecPag->Locate(QStringLiteral("documento"), QStringLiteral("M70")));
  escolhe(QStringLiteral("Aviso de Debito"));
  ASSERT_EQ(textos.size(), 4);
  for (const char* s : {"AVISO DE DÉBITO", "MARIA DE SOUZA", "222.333.444-05", "M70", "M95", "700,00", "1.009,00"})
    EXPECT_TRUE(textos[3].contains(QString::fromUtf8(s))) << s;
  EXPECT_FALSE(textos[3].contains(QStringLiteral("J10")));

  // The receipt of the current debt.
  ASSERT_TRUE(t->Arquivos->RecPag->Locate(QStringLiteral("documento"), QStringLiteral("M70")));
  escolhe(QStringLiteral("Recibo"));
  ASSERT_EQ(textos.size(), 5);
  for (const char* s : {"RECIBO", "MARIA DE SOUZA", "Mês de Referência", "Abril de 2026", "Venda a prazo de maio",
                        "300,00", "Servindo assim como comprovante de quitação."})
    EXPECT_TRUE(textos[4].contains(QString::fromUtf8(s))) << s;

  // After a filter run, the letter of the current customer.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
  ASSERT_TRUE(t->Arquivos->RecPag->Locate(QStringLiteral("documento"), QStringLiteral("M95")));
  escolhe(QStringLiteral("Carta de Cobrança tipo ( 2 )"));
  ASSERT_EQ(textos.size(), 6);
  ASSERT_NE(std::dynamic_pointer_cast<TPrintCobranca>(formularios.last()), nullptr);
  EXPECT_TRUE(textos[5].contains(QStringLiteral("Carta 2")));
  EXPECT_TRUE(textos[5].contains(QStringLiteral("M95")));
  EXPECT_FALSE(textos[5].contains(QStringLiteral("J45")));
  // A blank entry prints nothing and closes the panel.
  escolhe(QString());
  EXPECT_EQ(textos.size(), 6);
  EXPECT_FALSE(t->PnImprimir->isVisible());
}

TEST_F(CobraPagamento, ReciboPeloPainelPedeClienteCadastrado) {
  p.executa("insert into recpag (tipo,empresa,cliente,documento,datadocumento,datavencimento,valorprevisto) values "
            "('2','LOJA','AVULSO','A20','2026-05-01','2026-05-26',80)");
  TCobranca* t = abre();
  marca(t, {"J10"});
  QTest::mouseClick(t->BtPagamento, Qt::LeftButton);
  ASSERT_TRUE(t->PnPagamento->isVisible());
  // The receipt button opens the print panel on "Recibo".
  t->BtRecibo->click();
  EXPECT_FALSE(t->PnPagamento->isVisible());
  ASSERT_TRUE(t->PnImprimir->isVisible());
  EXPECT_EQ(t->CbTipoListagem->currentItem()->text(), QStringLiteral("Recibo"));
  t->SaidaImprimir->click();
  // A customer without a register gets no receipt.
  ASSERT_TRUE(t->Arquivos->RecPag->Locate(QStringLiteral("documento"), QStringLiteral("A20")));
  QTest::mouseClick(t->BtPagamento, Qt::LeftButton);
  t->BtRecibo->click();
  EXPECT_TRUE(p.roteiro.ultima().texto.startsWith(QStringLiteral("ANA, Cliente não Cadastrado")));
  EXPECT_FALSE(t->PnImprimir->isVisible());
}

}  // namespace
}  // namespace kvtest
