/*
 * Gathers the receipts first, then reads the totals per form of payment and binds two datasets to
 * a printed list: the forms as groups, the movements as the rows inside each. Both datasets are
 * queries of the shared GenericoDb, so scroll handlers are hung on them to keep the rows in step
 * with the group. The handler on the report form's destruction takes those hooks off again and
 * closes the queries, which must stay open for as long as the form lives.
 */
#include "pos/gui/CxGeralRelatorioDetalheRecebimento.h"

#include "app/core/FrmVariaveis.h"
#include "db/GenericoDb.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvBanco.h"
#include "pos/CxGeralRelatorioDetalheRecebimentoRegras.h"
#include "pos/CxSessaoCaixa.h"
#include "reports/gui/PrGen02.h"
#include "reports/gui/PreImpNw.h"

void MontaRecebimentoDetalhado(const FiltroRelatorioCaixa& Filtro, const ProgressoRelatorio& Progresso,
                               const std::function<void()>& AoFechar) {
  // The gathering runs before the query is opened and returns the text of the third title line.
  const QString subtitulo = ColetaRecebimentoDetalhado(SessaoCaixaDoPrograma(), Filtro, Progresso);
  TZQuery& grupos = GenericoDb->MoviTot;
  // The table name ends in the machine number, so stations with different numbers read different
  // tables.
  AbreConsulta(&grupos, EscolheConexao(&KvDb->Tmp, &KvDb->Rede),
               QStringLiteral("select descricao,valorentrada from tempmovitot") + NumeroMaquina +
                   QStringLiteral(" order by descricao"));
  auto* g = new TGenerico02();
  auto* dsGrupos = new TDataSource(&grupos);
  auto* dsMovimentos = new TDataSource(&GenericoDb->Moviment);
  // The rows follow the group being printed.
  grupos.BeforeScroll = [](TDataSet* d) { GenericoDb->MoviTotScroll(d); };
  grupos.AfterScroll = [](TDataSet* d) { GenericoDb->MoviTotScroll(d); };
  // The query was opened before the handlers were set, so the first group has to be synchronised
  // by hand.
  GenericoDb->MoviTotScroll(&grupos);
  // The hooks go first, so closing the queries cannot fire them. AoFechar runs last, when the
  // shared queries are already closed and free for reuse.
  QObject::connect(g, &QObject::destroyed, [dsGrupos, dsMovimentos, AoFechar] {
    GenericoDb->MoviTot.BeforeScroll = nullptr;
    GenericoDb->MoviTot.AfterScroll = nullptr;
    GenericoDb->MoviTot.Close();
    GenericoDb->Moviment.Close();
    delete dsGrupos;
    delete dsMovimentos;
    if (AoFechar) AoFechar();
  });
  if (Variaveis) {
    g->Imagem->Picture = Variaveis->LogoEmpresa.Picture();
    g->TituloSecundario->Caption = Variaveis->EmpresaRazaoSocial;
  }
  g->TituloPrincipal->Caption = QStringLiteral("Recebimento Detalhado no Caixa");
  g->TituloTerciario->Caption = subtitulo;
  g->PrGenerico02()->DataSource = dsGrupos;
  g->MasterLabel->Caption = QStringLiteral("Forma");
  g->MasterDb->DataSource = dsGrupos;
  g->MasterDb->DataField = QStringLiteral("descricao");
  g->Sub->DataSource = dsMovimentos;
  struct Coluna {
    const char* titulo;
    const char* campo;
    double x, w;
    bool direita;
  };
  const Coluna colunas[] = {{"Data", "Data", 4, 80, false},
                            {"Cliente", "Nome", 82, 330, false},
                            {"Documento", "Grupo", 430, 100, false},
                            {"Desconto", "Desconto", 560, 60, true},
                            {"Valor ", "ValorSaida", 650, 90, true}};
  for (int i = 0; i < 5; ++i) {
    const Coluna& c = colunas[i];
    TRLLabel* l = g->Lb(i + 1);
    TRLDBText* d = g->Db(i + 1);
    // The currency symbol is joined to the fifth title alone, which is why that title ends in a
    // space.
    l->Caption = QString::fromUtf8(c.titulo) + (i == 4 ? SimboloMoeda : QString());
    l->Left = d->Left = c.x;
    l->Width = d->Width = c.w;
    d->DataSource = dsMovimentos;
    d->DataField = QString::fromLatin1(c.campo);
    if (c.direita) {
      l->Alignment = d->Alignment = kv::rel::Alinhamento::Direita;
      d->DisplayMask = QStringLiteral("#,##0.00");
    }
  }
  // These settings come after the loop because they refine what it laid out for the third and
  // fifth columns.
  g->Db(3)->Alignment = g->Lb(3)->Alignment = kv::rel::Alinhamento::Centro;
  kv::rel::Fonte f = g->Db(5)->FonteEfetiva();
  f.Tamanho = 10;
  g->Db(5)->SetFont(f);
  // The subtotal adds the movement rows, while the grand total below adds the group rows, where
  // each form of payment already stands as one amount.
  g->SomaParcial(1)->DataSource = dsMovimentos;
  g->SomaParcial(1)->DataField = QStringLiteral("ValorSaida");
  g->SomaParcial(1)->Left = 390;
  g->SomaParcialLabel(1)->Caption = QStringLiteral("Total da forma:");
  g->SomaParcialLabel(1)->Left = 280;
  g->TotalizadorParcial->PageBreaking = pbNone;
  g->Soma(1)->DataSource = dsGrupos;
  g->Soma(1)->DataField = QStringLiteral("valorentrada");
  g->Soma(1)->Left = 390;
  g->SomaLabel(1)->Caption = QStringLiteral("Total geral:");
  g->SomaLabel(1)->Left = 280;
  kv::guarded(
      [&] { ExecutaRelatorioFortes(g, g->PrGenerico02(), {}, {}, {}, {}, QStringLiteral("S"), true, QString(), 1); });
}
