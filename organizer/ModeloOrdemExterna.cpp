#include "organizer/ModeloOrdemExterna.h"

#include "platform/KvBancoDataSource.h"
#include "reports/LayoutRelatorio.h"
#include "reports/ModelosRelatorio.h"

using namespace prgen;
using kv::rel::Alinhamento;

namespace {

std::unique_ptr<TRLReport> ordemExterna(const ContextoModelo& c) {
  auto r = std::make_unique<TRLReport>(QStringLiteral("OrdemServicoExterna"));
  r->PageSetup.PaperSize = fpA4;
  r->Margins = {10, 10, 10, 10};
  r->Font = fonte(8);
  TDataSource* cliente = c.Dados(1);
  TDataSource* atividade = c.Dados(2);
  TDataSource* andamento = c.Dados(3);
  r->DataSource = andamento;
  const double w = r->LarguraUtil();

  auto* cab = new TRLBand(r.get(), btHeader, QStringLiteral("Cabecalho"));
  cab->Height = 200;
  auto* empresa = rotulo(cab, QStringLiteral("Empresa"), c.Variavel(QStringLiteral("TituloPrincipal")), 0, 0, w, 12, true);
  empresa->Alignment = Alinhamento::Centro;
  for (auto [nome, y] : {std::pair{"TituloSecundario", 16}, {"TituloTerciario", 28}}) {
    auto* l = rotulo(cab, QString::fromLatin1(nome), c.Variavel(QString::fromLatin1(nome)), 0, y, w, 8);
    l->Alignment = Alinhamento::Centro;
  }
  auto* titulo = rotulo(cab, QStringLiteral("Titulo"), QStringLiteral("Ordem de Serviço Externa"), 0, 44, w, 12, true);
  titulo->Alignment = Alinhamento::Centro;
  linha(cab, QStringLiteral("LinhaTitulo"), 62);
  // The activity and the customer, captions on the left of their values.
  struct Dado {
    const char* nome;
    const char* legenda;
    TDataSource* fonte;
    const char* campo;
    double x, y, largura;
  };
  const Dado dados[] = {
      {"Numero", "Número:", atividade, "numero", 0, 68, 150},
      {"Inicio", "Abertura:", atividade, "inicio", w / 2, 68, 150},
      {"Responsavel", "Responsável:", atividade, "responsavel", 0, 82, 150},
      {"Criador", "Criador:", atividade, "atendente", w / 2, 82, 150},
      {"Cliente", "Cliente:", cliente, "fantasia", 0, 100, w - 70},
      {"Endereco", "Endereço:", cliente, "endereco", 0, 114, w / 2 - 70},
      {"Bairro", "Bairro:", cliente, "bairro", w / 2, 114, w / 2 - 70},
      {"Telefone", "Telefone:", cliente, "fonecomercial", 0, 128, w / 2 - 70},
      {"Contato", "Contato:", atividade, "contato", w / 2, 128, w / 2 - 70},
      {"Problema", "Problema:", atividade, "problema", 0, 146, w - 70},
      {"Solucao", "Solução:", atividade, "solucao", 0, 160, w - 70},
  };
  for (const Dado& d : dados) {
    rotulo(cab, QString::fromLatin1(d.nome) + QStringLiteral("Tit"), QString::fromUtf8(d.legenda), d.x, d.y, 66, 8,
           true);
    campo(cab, QString::fromLatin1(d.nome), d.fonte, QString::fromLatin1(d.campo), d.x + 68, d.y, d.largura, 8);
  }
  rotulo(cab, QStringLiteral("AndamentoTit"), QStringLiteral("Andamento"), 0, 180, 200, 9, true);
  linha(cab, QStringLiteral("LinhaAndamento"), 196);

  auto* det = new TRLBand(r.get(), btDetail, QStringLiteral("Detalhe"));
  det->Height = 14;
  campo(det, QStringLiteral("AndamentoInicio"), andamento, QStringLiteral("inicio"), 0, 0, 90);
  campo(det, QStringLiteral("AndamentoAtendente"), andamento, QStringLiteral("atendente"), 92, 0, 90);
  campo(det, QStringLiteral("AndamentoTexto"), andamento, QStringLiteral("andamento"), 184, 0, w - 184);

  auto* fim = new TRLBand(r.get(), btSummary, QStringLiteral("Assinaturas"));
  fim->Height = 60;
  for (auto [nome, texto, x] : {std::tuple{"AssinaTecnico", "Técnico", 0.0}, {"AssinaCliente", "Cliente", w / 2 + 20}}) {
    poe(new TRLDraw(fim, QString::fromLatin1(nome) + QStringLiteral("Linha"), dkLine), x, 40, w / 2 - 20, 1);
    auto* l = rotulo(fim, QString::fromLatin1(nome), QString::fromUtf8(texto), x, 44, w / 2 - 20, 8);
    l->Alignment = Alinhamento::Centro;
  }
  return r;
}

}  // namespace

QString ModeloOrdemExterna() { return QStringLiteral("vudoze.fr3"); }

void RegistraModeloOrdemExterna() {
  static bool feito = false;
  if (feito) return;
  feito = true;
  RegistraModeloRelatorio(ModeloOrdemExterna(), ordemExterna);
}
