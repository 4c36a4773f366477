#include "organizer/gui/KvServ.h"

#include "app/core/FrmVariaveis.h"
#include "platform/KvRelogioLoja.h"
#include "reports/LayoutRelatorio.h"
#include "reports/gui/PreImpNw.h"

using namespace prgen;
using kv::rel::Alinhamento;

namespace {

TRLLabel* textoNotaServico(TRLContainer* b, const QString& nome, const QString& texto, double x, double y, double w,
                           double tamanho = 8, bool negrito = false) {
  return rotulo(b, nome, texto, x, y, w, tamanho, negrito);
}

}  // namespace

TKvNotaServico::TKvNotaServico() : TForm(nullptr, QStringLiteral("KvNotaServico")) {
  SetCaption(QStringLiteral("KvNotaServico"));
  PrNotaServico = std::make_unique<TRLReport>(QStringLiteral("PrNotaServico"));
  PrNotaServico->PageSetup.PaperSize = fpA4;
  PrNotaServico->Margins = {5, 5, 5, 5};  // millimetres
  PrNotaServico->Font = fonte(8);
  PrNotaServico->Title = QStringLiteral("Nota de Serviço");
  // The page is one band, printed once (the report has no data source).
  auto* b = new TRLBand(PrNotaServico.get(), btDetail, QStringLiteral("Titulo"));
  b->Height = 1080;
  const double w = PrNotaServico->LarguraUtil();
  const QString data = AgoraNaLoja().toString(QStringLiteral("dd/MM/yyyy"));
  for (int v = 0; v < 2; ++v) {
    const QString s = v ? QStringLiteral("1") : QString();
    const double y0 = v * 540;
    Via& x = Vias[v];
    const auto nome = [&s](const char* n) -> QString { return QString::fromLatin1(n) + s; };
    x.Imagem = poe(new TRLImage(b, nome("Imagem")), 24, y0 + 4, 100, 56);
    x.Imagem->Stretch = x.Imagem->Center = true;
    x.EmpresaVenda = textoNotaServico(b, nome("EmpresaVenda"), QString(), 130, y0 + 6, 420, 12, true);
    textoNotaServico(b, nome("LbEmissao"), QStringLiteral("Emissão:"), 560, y0 + 6, 60, 8, true);
    x.Data = textoNotaServico(b, nome("Data"), data, 620, y0 + 6, 130);
    textoNotaServico(b, nome("LbNumero"), QStringLiteral("Número:"), 560, y0 + 22, 60, 8, true);
    x.QrNumero = textoNotaServico(b, nome("QrNumero"), QString(), 620, y0 + 22, 130, 9, true);
    // The side titles, one letter a line.
    const std::pair<const char*, double> lados[] = {{"SERV", 70}, {"SOLUÇÃO", 190}, {"CLIENTE", 330}};
    for (const auto& [t, y] : lados) {
      const QString texto = QString::fromUtf8(t);
      QStringList letras;
      for (QChar c : texto) letras << QString(c);
      auto* m = poe(new TRLMemo(b, nome("Lado") + texto.left(3)), 0, y0 + y, 16, 14.0 * letras.size());
      m->Lines = letras;
    }
    struct Campo {
      const char* legenda;
      const char* nome;
      double x, y, largura;
      TRLLabel* Via::*destino;
    };
    const Campo campos[] = {
        {"Nome:", "QrFantasia", 24, 70, 430, &Via::QrFantasia},
        {"Contato:", "QrContato", 470, 70, 240, &Via::QrContato},
        {"Endereço:", "QrEndereco", 24, 86, 430, &Via::QrEndereco},
        {"Fone:", "QrTelefone", 470, 86, 240, &Via::QrTelefone},
        {"Data Visita:", "QrDataVisita", 24, 102, 200, &Via::QrDataVisita},
        {"Responsável:", "QrResponsavel", 250, 102, 200, &Via::QrResponsavel},
        {"Solucionador:", "QrCriador", 470, 102, 240, &Via::QrCriador},
    };
    for (const Campo& c : campos) {
      textoNotaServico(b, nome(c.nome) + QStringLiteral("Lb"), QString::fromUtf8(c.legenda), c.x, y0 + c.y, 70, 8,
                       true);
      x.*c.destino = textoNotaServico(b, nome(c.nome), QString(), c.x + 72, y0 + c.y, c.largura - 72);
    }
    poe(new TRLDraw(b, nome("QuadroServico"), dkRectangle), 20, y0 + 120, w - 20, 110);
    x.QrProblema = poe(new TRLMemo(b, nome("QrProblema")), 26, y0 + 124, w - 32, 102);
    poe(new TRLDraw(b, nome("QuadroSolucao"), dkRectangle), 20, y0 + 236, w - 20, 110);
    x.QrSolucao = poe(new TRLMemo(b, nome("QrSolucao")), 26, y0 + 240, w - 32, 102);
    textoNotaServico(b, nome("LbObservacoes"), QStringLiteral("Observações:"), 24, y0 + 352, 100, 8, true);
    textoNotaServico(b, nome("LbValor"), QStringLiteral("Total  a Pagar R$ :"), 500, y0 + 352, 110, 8, true);
    x.QrValor = textoNotaServico(b, nome("QrValor"), QString(), 610, y0 + 352, 140, 9, true);
    x.QrValor->Alignment = Alinhamento::Direita;
    const char* const perguntas[] = {
        "A visita foi satisfatória S/N ?  (     )       Os objetivos desta visita foram atingidos S/N ? (     )       "
        "Boleto foi entregue S/N ?  (     )",
        "O Técnico demonstrou conhecer bem o serviço S/N ?  (      ) ",
        "Técnico foi pontual S/N ?  (     ) Hora chegada: ____:____  Saída ____:____",
        "Ass Técnico : ____________________________        Ass Cliente:____________________________"};
    double y = 380;
    int n = 0;
    for (const char* p : perguntas) {
      textoNotaServico(b, nome("LbPergunta") + QString::number(++n), QString::fromUtf8(p), 24, y0 + y, w - 30);
      y += n == 3 ? 40 : 18;
    }
    if (v == 0) poe(new TRLDraw(b, QStringLiteral("Corte"), dkLine), 0, 530, w, 1);
  }
  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  new TPreImprimeNovo();
}

TKvNotaServico::~TKvNotaServico() {
  if (RelatorioAtual == PrNotaServico.get()) RelatorioAtual = nullptr;
}

void TKvNotaServico::Preenche(const Valores& V) {
  for (Via& x : Vias) {
    if (Variaveis) x.Imagem->Picture = Variaveis->LogoEmpresa.Picture();
    x.EmpresaVenda->Caption = V.Empresa;
    x.QrFantasia->Caption = V.Fantasia;
    x.QrCriador->Caption = V.Criador;
    x.QrResponsavel->Caption = V.Responsavel;
    x.QrDataVisita->Caption = V.DataVisita;
    x.QrNumero->Caption = V.Numero;
    x.QrProblema->Lines = V.Problema.split(u'\n');
    x.QrSolucao->Lines = V.Solucao.split(u'\n');
    x.QrValor->Caption = V.Valor;
    x.QrContato->Caption = V.Contato;
    x.QrEndereco->Caption = V.Endereco;
    x.QrTelefone->Caption = V.Telefone;
  }
}

void TKvNotaServico::FormClose(QObject*, TCloseAction& Action) {
  Action = caFree;
}
