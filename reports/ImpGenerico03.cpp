#include "reports/ImpGenerico03.h"

#include "app/core/FrmVariaveis.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBanco.h"
#include "platform/KvRelatorioFonte.h"
#include "reports/LayoutRelatorio.h"
#include "reports/PrGenRegras.h"

using namespace prgen;

namespace {
QString nome2(const char* prefixo, int n) {
  return QString::fromLatin1(prefixo) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
}  // namespace

TImpGenerico03::TImpGenerico03(TDataSource* Dados)
    : Relatorio(std::make_unique<TRLReport>(QStringLiteral("ImpGenerico03"))), dados_(Dados) {
  TRLReport* r = Relatorio.get();
  r->Font = fonte(8);
  r->Margins = {10, 10, 10, 10};
  r->DataSource = Dados;
  const double w = r->LarguraUtil();
  Cabecalho = new TRLBand(r, btHeader, QStringLiteral("Cabecalho"));
  Cabecalho->Height = 72;
  Imagem = poe(new TRLImage(Cabecalho, QStringLiteral("Imagem")), 0, 0, 100, 51);
  Imagem->Stretch = Imagem->Center = Imagem->Proportional = true;
  const double tw = w - 2 * 130;
  TituloPrincipal = rotulo(Cabecalho, QStringLiteral("TituloPrincipal"), QString(), 130, 2, tw, 12, true);
  TituloPrincipal->Height = 19;
  TituloPrincipal->Alignment = kv::rel::Alinhamento::Centro;
  TituloSecundario = rotulo(Cabecalho, QStringLiteral("TituloSecundario"), QString(), 130, 22, tw, 10, true);
  TituloSecundario->Height = 16;
  TituloSecundario->Alignment = kv::rel::Alinhamento::Centro;
  TituloTerciario = rotulo(Cabecalho, QStringLiteral("TituloTerciario"), QString(), 0, 54, w, 8);
  TituloTerciario->Alignment = kv::rel::Alinhamento::Centro;
  const double x = w - 125;
  QrPagina = rotulo(Cabecalho, QStringLiteral("QrPagina"), QStringLiteral("Página:"), x, 0, 34);
  Pagina = poe(new TRLSystemInfo(Cabecalho, QStringLiteral("Pagina"), itPageNumber), x + 34, 0, 22, 12);
  Pagina->SetFont(fonte(7));
  QrData = rotulo(Cabecalho, QStringLiteral("QrData"), QStringLiteral("Data:"), x, 12, 34);
  QrDataHora = rotulo(Cabecalho, QStringLiteral("QrDataHora"), AgoraServidor().DataHoraTexto, x + 34, 12, 91);
  rotulo(Cabecalho, QStringLiteral("QrOper"), QStringLiteral("Oper:"), x, 24, 34);
  QrOperador = rotulo(Cabecalho, QStringLiteral("QrOperador"), ApelidoLogado, x + 34, 24, 91);
  linha(Cabecalho, QStringLiteral("LinhaCabecalho"), 70);

  BandaDados = new TRLBand(r, btDetail, QStringLiteral("BandaDados"));
  BandaDados->Height = 70;
  BandaDados->AutoExpand = false;
  for (int n = 1; n <= Quantidade; ++n) {
    auto* l = rotulo(BandaDados, nome2("Lb", n), QString(), 0, 0, 10, 7, true);
    l->Visible = false;
    lb_.push_back(l);
    auto* d = campo(BandaDados, nome2("Db", n), Dados, QString(), 0, 0, 10, 7);
    d->Visible = false;
    db_.push_back(d);
  }
  linha(BandaDados, QStringLiteral("LinhaDados"), 68);

  Rodape = new TRLBand(r, btFooter, QStringLiteral("Rodape"));
  Rodape->Height = 14;
  auto* credito = rotulo(Rodape, QStringLiteral("Credito"), LinhaCredito(), 0, 2, w, 6);
  credito->Alignment = kv::rel::Alinhamento::Direita;
}

TImpGenerico03::~TImpGenerico03() = default;

void TImpGenerico03::PoeRotulo(int n, const QString& Texto, double X, double Y, double Largura) {
  TRLLabel* l = Lb(n);
  l->Caption = Texto;
  l->Left = X;
  l->Top = Y;
  l->Width = Largura > 0 ? Largura : kv::rel::LarguraTexto(l->Font, Texto) + 2;
  l->Visible = true;
}

void TImpGenerico03::PoeCampo(int n, const QString& Campo, double X, double Y, double Largura) {
  TRLDBText* d = Db(n);
  d->DataSource = dados_;
  d->DataField = Campo;
  d->Left = X;
  d->Top = Y;
  d->Width = Largura > 0 ? Largura : 100;
  d->Visible = true;
}
