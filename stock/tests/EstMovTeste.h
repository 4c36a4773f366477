#pragma once
// The fixture of the movement documents' tests: the whole schema on a test
// database of its own, the movement tables emptied, the session of user "ana" at
// company LOJA built by hand (her rights given by each test), helpers to write
// headers, items and financial entries, and a view of the screen without a
// window for the data module.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <tuple>

#include "app/core/FrmVariaveis.h"
#include "stock/EstMovDb.h"
#include "stock/EstMovRegras.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/tests/InternosDaVendaTeste.h"
#include "platform/gui/KvDialogoGui.h"
#include "tests/support/KvPartidaTeste.h"

namespace kvtest {

// Leaves the movement screen as the clerk does: Esc on its list, answering
// "SIM" to the question it asks before closing.
inline kv::teste::RoteiroDialogos::Acao saiDoMovimento(kv::teste::RoteiroDialogos& Roteiro) {
  return [&Roteiro](QObject* janela) {
    Roteiro.responde(QStringLiteral("SIM"));
    kv::teste::tecla(Qt::Key_Escape)(janela);
  };
}

// The screen as the data module sees it, recording what it was told.
struct TelaMovimentoTeste : TelaMovimento {
  QString legenda = QStringLiteral("Venda de Produtos (Qtde Itens=");
  QString status = QStringLiteral("x"), desconto;
  bool itensVisiveis = true;
  int financeiroVestido = 0, itensVestidos = 0, cancelamentos = 0;
  QString Legenda() const override { return legenda; }
  void DefineLegenda(const QString& l) override { legenda = l; }
  void EscreveStatus(const QString& t) override { status = t; }
  void MostraDescontoPercentual(const QString& t) override { desconto = t; }
  bool ItensVisiveis() const override { return itensVisiveis; }
  QString ordemFinanceiro = QStringLiteral("Documento");  // the entries' grid column chosen
  QString CampoOrdemFinanceiro() const override { return ordemFinanceiro; }
  void VesteFinanceiro() override { ++financeiroVestido; }
  void VesteItens() override { ++itensVestidos; }
  void CancelaEdicao() override { ++cancelamentos; }
  // The header's rules: the controls hidden or disabled, the focus asked
  // ("control:column"), the selected column, the pick lists, the customers
  // registered when the register is opened, the credit limit's answers.
  QStringList ocultos, desabilitados, focos, cadastros, limites, relacoes;
  QString colunaSelecionada;
  bool observacaoComFoco = false, modoItens = false, limiteAceita = true;
  QStringList opcoes;
  int fretesPagos = 0, consignadasPerguntadas = 0, financeiroSolto = 0;
  std::function<void(const QString&)> aoCadastrar;
  void FocaCampo(const QString& c, const QString& col) override { focos << c + u':' + col; }
  bool ControleVisivel(const QString& n) const override { return !ocultos.contains(n); }
  bool ControleHabilitado(const QString& n) const override { return !desabilitados.contains(n); }
  bool ModoItens() const override { return modoItens; }
  QString ColunaSelecionada(const QString&) const override { return colunaSelecionada; }
  bool ObservacaoComFoco() const override { return observacaoComFoco; }
  QStringList OpcoesColuna(const QString&, const QString&) const override { return opcoes; }
  void SoltaFinanceiro() override { ++financeiroSolto; }
  void PerguntaVendaConsignada() override { ++consignadasPerguntadas; }
  void CadastraCliente(const QString& n, const QString&) override {
    cadastros << n;
    if (aoCadastrar) aoCadastrar(n);
  }
  Currency limiteDisponivel = Currency(-1);  // what the customer may still buy (negative: limiteAceita answers)
  QStringList empresasLimite;  // the company each credit check was asked for
  bool LimiteCredito(const QString& c, const QString& e, Currency v) override {
    limites << c + u'=' + QString::number(double(v), 'f', 2);
    empresasLimite << e;
    return limiteDisponivel < Currency() ? limiteAceita : v <= limiteDisponivel;
  }
  void RelacaoDevolucaoConsignacao(const QString& e, const QString& n) override { relacoes << e + u' ' + n; }
  void PagamentoFrete() override { ++fretesPagos; }
  // The item's side windows: what each was asked, and the grid's answer (none:
  // not confirmed); the kit window launches nothing unless aoMontarKit does.
  QStringList kits, grades, validades, seriais;
  std::optional<QList<LinhaGrade>> respostaGrade = QList<LinhaGrade>();
  QString resultadoValidade;
  std::function<bool(const QString&)> aoMontarKit;
  std::function<void(const ItemSerial&)> aoLancarSeriais;
  bool MontaKit(const QString& e, const QString& n, const QString& c, const QString&, const QString& t) override {
    kits << e + u'|' + n + u'|' + c + u'|' + t;
    return aoMontarKit ? aoMontarKit(c) : false;
  }
  std::optional<QList<LinhaGrade>> DistribuiGrade(const ChamadaGrade& c) override {
    grades << c.Codigo + u'|' + c.Tipo + u'|' + QString::number(c.Qtde) + u'|' + c.IdVendaDet;
    return respostaGrade;
  }
  QString AbreValidade(const QString& c, const QString& e, const QString& l, const QString& t) override {
    validades << c + u'|' + e + u'|' + l + u'|' + t;
    return resultadoValidade;
  }
  TDataSet* itensDosSeriais = nullptr;  // the item dataset the last window got
  void LancaSeriais(const ItemSerial& i, TDataSet* Itens) override {
    itensDosSeriais = Itens;
    seriais << i.Codigo + u'|' + i.Tipo + u'|' + QString::number(i.Qtde);
    if (aoLancarSeriais) aoLancarSeriais(i);
  }
};

class EstMovTeste : public ::testing::Test {
public:
  void SetUp() override {
    ASSERT_TRUE(p.iniciaDoModelo());
    for (const char* t : {"venda", "vendadet", "os", "osdet", "movihst", "dethst", "oshst", "osdethst", "recpag",
                          "hstconta", "cliente", "clipot", "fornec", "validade"})
      p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
  }

  // The session of "ana" at LOJA holding the rights given.
  // Unless ListaInteira is off, the user also sees every date and every seller's
  // documents (the retroactive rights and "movimentovendedorloginver"), so the
  // list at the opening holds the documents a test writes, whatever their date.
  SessaoMovimento sessao(const QStringList& Direitos = {}, bool ListaInteira = true) {
    SessaoMovimento s;
    if (ListaInteira)
      for (const char* d : {"vendaretroativo", "compraretroativo", "canceladaretroativo", "osretroativo",
                            "consumoretroativo", "devclienteretroativo", "devconsignacaoretroativo",
                            "devolucaofornecedorretroativo", "expedicaoretroativo", "gradeentradaretroativo",
                            "gradesaidaretroativo", "internoentretroativo", "internosairetroativo",
                            "pedidofornretroativo", "pedidoretroativo", "perdaretroativo", "movimentovendedorloginver"})
        s.Base.Config.ListaDireitos << QString::fromLatin1(d);
    s.Base.Login.Apelido = QStringLiteral("ana");
    s.Base.Empresa = QStringLiteral("LOJA");
    s.Base.Modulo = QStringLiteral("KELVOR CAIXA");
    s.Base.SistemaAtivo = QStringLiteral("Frente de Caixa");
    s.Base.Rede = &p.amb.db().Rede;
    s.Base.Local = &p.amb.db().Local;
    s.Base.Tmp = &p.amb.db().Tmp;
    for (const QString& d : Direitos) s.Base.Config.ListaDireitos << d.toLower();
    s.Config.SimboloMoeda = QStringLiteral("R$");
    s.Config.CampoConversao = Variaveis->CampoConversao;
    s.EmpresasVisiveis = s.EmpresasGrupo = QStringList{QStringLiteral("LOJA")};
    return s;
  }

  // A header: table, number, type code, client, total; further columns as
  // "col=value,...". Its recno.
  QString cabecalho(const QString& Tabela, const QString& Numero, const QString& Tipo, const QString& Cliente,
                    double Total, const QString& Extra = QString()) {
    p.executa(QStringLiteral("insert into %1 (empresa,numero,tipo,cliente,total,data,maquina,operador) values "
                             "('LOJA','%2','%3','%4',%5,'2024-03-10','a0','ANA')")
                  .arg(Tabela, Numero, Tipo, Cliente)
                  .arg(Total));
    const QString recno = p.valor(QStringLiteral("select max(recno) from ") + Tabela);
    if (!Extra.isEmpty()) p.executa(QStringLiteral("update %1 set %2 where recno=%3").arg(Tabela, Extra, recno));
    return recno;
  }
  void item(const QString& Tabela, const QString& Numero, const QString& Codigo, double Total,
            const QString& Tipo = QStringLiteral("1")) {
    p.executa(QStringLiteral("insert into %1 (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo) values "
                             "('LOJA','%2','%3','Produto %3',1,%4,%4,'%5')")
                  .arg(Tabela, Numero, Codigo)
                  .arg(Total)
                  .arg(Tipo));
  }
  // A financial entry: table, document, client, kind (1 payable ... 8), value.
  void financeiro(const QString& Tabela, const QString& Documento, const QString& Cliente, int Tipo, double Valor,
                  const QString& Extra = QString()) {
    p.executa(QStringLiteral("insert into %1 (empresa,documento,cliente,tipo,valorprevisto,datavencimento) values "
                             "('LOJA','%2','%3',%4,%5,'2024-04-10')")
                  .arg(Tabela, Documento, Cliente)
                  .arg(Tipo)
                  .arg(Valor));
    if (!Extra.isEmpty())
      p.executa(QStringLiteral("update %1 set %2 where recno=(select m from (select max(recno) m from %1) x)")
                    .arg(Tabela, Extra));
  }
  QString valor(const QString& sql) const { return p.valor(sql); }

  // What the till writes for its sale Venda of Empresa for goods of EmpresaEstoque.
  void internosDaVendaNoCaixa(const QString& Empresa, const QString& Venda, const QString& EmpresaEstoque,
                              const QString& Entrada, const QString& Saida, const QString& Codigo, double Qtde,
                              bool ComEmpresaPar) {
    PlantaInternosDaVenda(p, Empresa, Venda, EmpresaEstoque, Entrada, Saida, Codigo, Qtde, ComEmpresaPar);
  }

  Partida p;
};

}  // namespace kvtest
