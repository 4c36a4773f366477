#include "app/ImpressaoExtrato.h"

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <memory>

#include "app/core/FrmVariaveis.h"
#include "finance/CprExtratoRegras.h"
#include "finance/SessaoFinanceiro.h"
#include "finance/gui/CprExtrato.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "reports/LayoutRelatorio.h"
#include "reports/gui/PrGen01.h"
#include "reports/gui/PreImpNw.h"

namespace {

// The statement's rows, alive as long as the report form that prints them.
struct DadosImpressaoExtrato {
  explicit DadosImpressaoExtrato(TZConnection* Conexao) : Consulta(Conexao) {}
  TZQuery Consulta;
  TDataSource Fonte{&Consulta};
};

QString milharesImpressaoExtrato(Currency v) {
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(v), 'f', 2);
}

}  // namespace

void ImprimeExtratoBancario(const PedidoExtrato& Pedido, const ExtratoBancario& Extrato, const SessaoFinanceiro& Sessao,
                            QWidget* Foco) {
  auto dados = std::make_shared<DadosImpressaoExtrato>(Sessao.Tmp);
  // The lines were written in the order chosen; Recno keeps it.
  dados->Consulta.SQL.SetText(QStringLiteral("select * from ") + Sessao.TabelaMaquina(QStringLiteral("tempextrato")) +
                              QStringLiteral(" order by recno"));
  dados->Consulta.Open();
  auto* g = new TGenerico01();
  QObject::connect(g, &QObject::destroyed, [dados]() mutable { dados.reset(); });
  g->TituloPrincipal->Caption = TituloExtrato(Pedido.Tipo);
  g->TituloSecundario->Caption = SubtituloExtrato(Pedido, Extrato);
  g->TituloTerciario->Caption = PeriodoExtrato(Pedido, Extrato);
  if (Variaveis) g->Imagem->Picture = Variaveis->LogoEmpresa.Picture();
  g->PrGenerico01()->DataSource = &dados->Fonte;
  for (int n = 1; n <= g->Colunas(); ++n) g->Db(n)->SetFont(prgen::fonte(7));
  // Caption, width and field of each column, in the form's order: the text
  // columns 1 to 5 and 8, the field columns 6, 7 and 9.
  struct ColunaExtrato {
    int Numero;
    const char* Titulo;
    double Largura;
    const char* Campo;
    const char* Chave;  // the text column's format keyword
    kv::rel::Alinhamento Alinhamento;
  };
  using A = kv::rel::Alinhamento;
  const ColunaExtrato colunas[] = {
      {1, "Empresa", 50, "empresa", "", A::Esquerda},
      {2, "Data", 50, "Data", "DD/MM/AA", A::Centro},
      {3, "Centro Resultado", 90, "CustoPrincipal", "", A::Esquerda},
      {4, "Plano de Conta", 110, "CustoSecundario", "", A::Esquerda},
      {5, "Histórico", 180, "Historico", "", A::Esquerda},
      {6, "Cheque", 58, "NumeroDocumento", "", A::Esquerda},
      {7, "Valor", 60, "Valor", "", A::Direita},
      {8, "Saldo", 70, "Saldo", "#,##0.00", A::Direita},
      {9, "Conc.", 40, "Conciliado", "", A::Centro},
  };
  for (const ColunaExtrato& c : colunas) {
    g->Lb(c.Numero)->Caption = QString::fromUtf8(c.Titulo);
    g->Lb(c.Numero)->Width = c.Largura;
    if (g->ColunaDeTexto(c.Numero)) {
      g->DbTexto(c.Numero)->Hint = QLatin1String(c.Campo);
      g->DbTexto(c.Numero)->HelpKeyword = QLatin1String(c.Chave);
      if (c.Numero == 4 || c.Numero == 5) g->DbTexto(c.Numero)->WordWrap = true;
    } else {
      g->DbCampo(c.Numero)->DataSource = &dados->Fonte;
      g->DbCampo(c.Numero)->DataField = QLatin1String(c.Campo);
      if (c.Numero == 7) g->DbCampo(c.Numero)->DisplayMask = QStringLiteral("#,##0.00");
    }
    g->Db(c.Numero)->Alignment = c.Alinhamento;
  }
  // The sums: entries and exits; the balance with the limit and the final balance.
  const struct {
    int Numero;
    const char* Titulo;
    double Esquerda;
  } rotulos[] = {{1, "Total Entrada:", 10}, {2, "Total Saídas:", 230}, {3, "Saldo com Limite: ", 435}, {4, "Saldo: ", 617}};
  for (const auto& r : rotulos) {
    g->SomaLabel(r.Numero)->Caption = QString::fromUtf8(r.Titulo);
    g->SomaLabel(r.Numero)->Left = r.Esquerda;
  }
  g->SomaLabel(3)->Caption += milharesImpressaoExtrato(Currency::deBruto(Extrato.Limite.bruto() + Extrato.SaldoFinal.bruto()));
  g->SomaLabel(4)->Caption += milharesImpressaoExtrato(Extrato.SaldoFinal);
  g->SomaLabel(3)->Width = 180;
  g->SomaLabel(4)->Width = 100;
  const std::pair<int, const char*> somas[] = {{1, "Entrada"}, {2, "Saida"}};
  for (const auto& [k, campo] : somas) {
    g->Soma(k)->DataSource = &dados->Fonte;
    g->Soma(k)->DataField = QLatin1String(campo);
    g->Soma(k)->Left = k == 1 ? 85 : 300;
    g->Soma(k)->Width = 130;
  }
  FocoAposRelatorio = Foco;
  // The statement window stays on top: it makes way for the preview and comes
  // back, with the focus on the chosen kind, when the preview closes.
  QPointer<QWidget> janela = Foco ? Foco->window() : nullptr;
  if (janela) janela->showMinimized();
  ExecutaRelatorioFortes(g, g->PrGenerico01(), {}, {}, {}, {}, QStringLiteral("N"), true, QStringLiteral("V"), 1);
  VoltaAposPrevia(Foco);
}

void InstalaImpressaoExtrato() { DefineImpressaoExtrato(ImprimeExtratoBancario); }
