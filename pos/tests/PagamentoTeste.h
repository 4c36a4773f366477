#pragma once
// The fixture of the payment tests: the stock fixture's shop and products, the
// workstation's work tables of the sale (header, items, instalments, serials),
// the till's session the sale is entered and paid in (its settings are where a
// test changes them), a till sale entered as the till enters it, and file
// targets for the receipt and the drawer.
#include <QDir>
#include <QTemporaryDir>

#include "app/core/FrmVariaveis_Recibos.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvImpressoras.h"
#include "platform/KvTelaImpressao.h"
#include "pos/CxCaixaPagamento.h"
#include "pos/CxGeralPagamentoLancamento.h"
#include "pos/CxSessaoCaixa.h"
#include "pos/tests/CaixaFilhoTeste.h"
#include "pos/tests/RecibosTeste.h"
#include "stock/tests/EstoqueTeste.h"
#include "tests/support/KvLoginTeste.h"
#include "tests/support/KvRelogioTeste.h"

namespace kvtest {

class PagamentoTeste : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    ASSERT_TRUE(dir_.isValid());
    ValoresDeCaixa(dir_.filePath(QStringLiteral("recibo/r.prn")));
    for (const char* t : {"caixa", "recpag", "formapag", "clientefidelidade", "envelope", "transito", "ittrans"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    // The year of the stopped clock, not that of the day the template was made.
    p.executa("update contador set venda=0, anoatual='26'");
    p.registraEmpresa(QStringLiteral("LOJA"));
    p.modulo->CriaLocMaqCfBalcao(nullptr, EscolheConexao(&KvDb->Local, &KvDb->Rede));
    p.modulo->CriaTmpPagarTmp(nullptr, nullptr);
    p.modulo->CriaTmpSerialTmp(nullptr, nullptr);
    p.executa(
        "insert into formapag (descricao,usarvenda,ativo,dias,administracao) values "
        "('CARTAO','S','S',0,0),('CREDIARIO','S','S',30,0),('VISA','S','S',30,0)");
    // The session of the logged user at the workstation, with the till's values
    // set above and the company's heading lines of the receipts; its settings
    // table holds the receipt's title and foot, its items table starts empty.
    sessao = SessaoCaixaDoPrograma();
    p.executa(QStringLiteral("update %1 set TituloCaixa='Comprovante de Venda', Fiscal01='Volte sempre', "
                             "Fiscal02='', Fiscal03='', caixaviasvenda=1")
                  .arg(sessao.TabelaConfig));
    p.executa("delete from " + itens());
    sessao.Config.LinhaEmpresa1 = QStringLiteral("Padaria São João Ltda");
    sessao.Config.LinhaEmpresa2 = QStringLiteral("Rua das Acácias, 120 - Centro");
    sessao.Config.LinhaEmpresa3 = QStringLiteral("Obrigado pela preferência!");
    venda.Cliente = QStringLiteral("CONSUMIDOR");
    venda.Vendedor = QStringLiteral("José");
  }
  void TearDown() override {
    kv::impressao::DefineAlvos({});
    DefineLiberacaoSupervisor({});
    EstoqueTeste::TearDown();
  }

  // Puts Qtde of the product on the till, as the item entry does in the session.
  void vende(const QString& codigo, double qtde) { vende(sessao, codigo, qtde); }
  // The same taken from the stock of another company, EmpresaBaixa.
  void vende(const QString& codigo, double qtde, const QString& EmpresaBaixa) {
    vende(sessao, codigo, qtde, EmpresaBaixa);
  }
  // The same at the till of the session S (another workstation's).
  void vende(const SessaoCaixa& S, const QString& codigo, double qtde, const QString& EmpresaBaixa = QString()) {
    DadosItemLocal d;
    d.EmpresaBaixa = EmpresaBaixa;
    d.Origem = QStringLiteral("caixa");
    d.Tipo = QStringLiteral("item");
    d.Agrupar = true;
    d.Qtde = qtde;
    d.Codigo = codigo;
    d.Empresa = QStringLiteral("LOJA");
    d.TipoLinha = QStringLiteral("C");
    QString motivo;
    IncluiItemLocal(S, QStringLiteral("1"), d, motivo);
    ASSERT_EQ(motivo, QString());
  }
  // What the till hands the payment screen: the fixture's session as it stands.
  ArgumentosPagamento argumentos() const {
    ArgumentosPagamento a;
    a.Cliente = venda.Cliente;
    a.Vendedor = venda.Vendedor;
    a.DataCaptura = QStringLiteral("14/12/2026");
    a.LancarAutomatico = true;
    a.EnviarPagamentosAvista = true;
    a.CaixaDescontoTotalVisivel = true;
    a.ClientePadrao = QStringLiteral("CONSUMIDOR");
    a.Sessao = sessao;
    return a;
  }
  // A payment posted without the screen: the instalments built and the sale
  // posted as F2 does after its checks.
  DadosFinalizacao pagamento(double dinheiro, double valor2 = 0, const QString& forma2 = QString(), int parcelas = 1,
                             const QString& data2 = QString()) {
    DadosFinalizacao d;
    d.Args = argumentos();
    d.Valores.Pagamento[1] = dinheiro;
    d.Valores.Pagamento[2] = valor2;
    d.Valores.Forma[2] = forma2;
    d.Valores.Parcelas[2] = parcelas;
    d.Valores.Contagem[2] = data2.isEmpty() ? QStringLiteral("14/12/2026") : data2;
    const TotaisVenda t = SomaPagamento(d.Args.Sessao);
    const Cronograma c = MontaParcelas(d.Args.Sessao.Config, d.Valores, double(t.Total), t.Troca, QDate(2026, 12, 14),
                                       [&d](const QString& f) { return LeFormaPagamento(d.Args.Sessao, f); });
    GravaParcelas(d.Args.Sessao, c.Parcelas);
    d.Troco = c.Troco;
    d.Numero = NumeroDaVenda(d.Args);
    return d;
  }
  // Every row the sale left, table by table.
  QStringList rastro() const {
    QStringList r;
    for (const char* t : {"venda", "vendadet", "caixa", "recpag", "serievn"})
      r << QString::fromLatin1(t) + u'=' + valor(QStringLiteral("select count(*) from ") + QString::fromLatin1(t));
    return r;
  }
  QStringList caixa() const {
    return linhas(
        "select Documento,FormaPagamento,concat(cast(Valor as double)),Cliente,Vendedor,NumeroDocumento,"
        "concat(cast(Desconto as double)) from caixa order by recno");
  }
  QStringList trabalhos() const {
    QStringList l;
    const QDir d(dir_.filePath(QStringLiteral("recibo")));
    for (const QString& f : d.entryList(QDir::Files, QDir::Name)) {
      QFile a(d.filePath(f));
      a.open(QIODevice::ReadOnly);
      l << recibos::legivel(a.readAll());
    }
    return l;
  }
  // The session's work tables of the sale: its items and its header.
  QString itens() const { return sessao.TabelaMaquina(QStringLiteral("itbalcao")); }
  QString cabecalho() const { return sessao.TabelaMaquina(QStringLiteral("cfbalcao")); }
  QString itensNaMesa() const { return valor("select count(*) from " + itens()); }

  QTemporaryDir dir_;
  // The till's session the sale is entered and paid in.
  SessaoCaixa sessao;
  // The till's sale being paid.
  TVendaEmCurso venda;
  // The run's login the till screens are opened under (a new run: no till closed yet).
  TLoginCaixa login;
  kvtest::GuardaLogin login_;
  // The program's till values ValoresDeCaixa gives (the workstation's header
  // table and the settings a till screen opened as the main form opens it reads;
  // the tills the screen tests start give them the same way).
  GuardaGlobal h6{CaixaPapel}, h7{GavetaNaoFiscal}, h8{FormaPagamentoComprovante}, h9{CartaoPrincipal},
      h10{TabelaBalcaoMaquina}, h11{SimboloMoeda}, h12{TipoTef}, h13{emitirnfcefinalvenda}, h14{notafiscalpaulista},
      h15{ComissaoProduto}, h19{titulocaixa}, h21{emitircfesatfinalvenda};
};

}  // namespace kvtest
