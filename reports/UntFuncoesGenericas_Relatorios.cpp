/*
 * Runs the system's reports and turns their pages into a preview, a print, or PDF, JPEG and HTML
 * files. A template is looked up by name, given its values, prepared, and its pages then go to one
 * of these outputs according to the mode. The preview window and the runner of Fortes forms are
 * functions installed from outside and held here for the life of the program, so they must be set
 * before the first report that needs them. Printing and file writing go through the functions of
 * kv::impressao::Saida(), which are tested before each call because they may be unset.
 */
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "platform/KvGravaArquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvDialogo.h"
#include "platform/KvImpressoras.h"
#include "platform/KvRelatorio.h"
#include "reports/DbFastReport.h"
#include "reports/ModelosRelatorio.h"
#include "reports/PreImpNwRegras.h"
#include "reports/PrGenRegras.h"

namespace {
// Returns a reference to the one stored function, so the setter below assigns through it. It is
// empty until then.
JanelaRelatorioFast& janela() {
  static JanelaRelatorioFast j;
  return j;
}
ExecucaoFormularioFortes& execucaoFortes() {
  static ExecucaoFormularioFortes e;
  return e;
}

// The printer of a template printed without a dialog: the one chosen for the
// next print (IndiceImpressoraEscolhida), the default printer for a negative
// choice, the current printer while nothing was chosen.
kv::impressao::Impressora impressoraEscolhida() {
  bool ok = false;
  // Text that is no number leaves ok false and, like an index past the list, selects the current
  // printer. With three printers, "2" gives the last one, "3" and "" the current one, "-1" the
  // default.
  const int i = IndiceImpressoraEscolhida.trimmed().toInt(&ok);
  const int n = static_cast<int>(kv::impressao::Impressoras().size());
  if (!ok || i >= n) return kv::impressao::ImpressoraAtual();
  return kv::impressao::ImpressoraDe(i >= 0 ? i : kv::impressao::IndicePadrao());
}

void mostraFalha(const QString& usuario, const QString& texto) {
  MostraMensagem(usuario + QStringLiteral(", ") + texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0,
                 0);
}

// Deletes name(1), name(2) ... up to the first that does not exist.
void apagaSequencia(const std::function<QString(int)>& nome) {
  // A gap ends the sweep: with files 1, 2 and 4 present, 4 stays on disk.
  for (int n = 1;; ++n) {
    const QString f = nome(n);
    if (!QFileInfo::exists(f)) break;
    QFile::remove(f);
  }
}
}  // namespace

void DefineJanelaRelatorioFast(JanelaRelatorioFast j) { janela() = std::move(j); }

QString MensagemModeloAusente(const QString& Usuario, const QString& Modelo) {
  return Usuario + QStringLiteral(", o modelo de relatório [") + ChaveModelo(Modelo) +
         QStringLiteral("] não existe nesta versão do sistema !!!");
}

// Returns false when the template is unknown, its factory gives no report, or printing fails. A
// Prepare that returns false still counts as success, with nothing shown. Foco receives the focus
// only after the unknown template message.
bool ExecutaRelatorioFast(const QString& Usuario, const QString& Modelo, const QString& Titulo1, const QString& Titulo2,
                          const QString& Titulo3, int Copias, const QString& NomeExporta, const QString& Modo,
                          QWidget* Foco, const QString& Titulo4, const QMap<QString, QString>& Valores) {
  const FabricaModelo fabrica = ModeloRelatorio(Modelo);
  if (!fabrica) {
    MostraMensagem(MensagemModeloAusente(Usuario, Modelo), QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed,
                   0, 0);
    if (Foco && kv::servicoControles().foca) kv::servicoControles().foca(Foco);
    return false;
  }
  ContextoModelo c;
  c.Pool = DbFrp;
  c.Valores = {{QStringLiteral("TituloPrincipal"), Titulo1},
               {QStringLiteral("TituloSecundario"), Titulo2},
               {QStringLiteral("TituloTerciario"), Titulo3},
               {QStringLiteral("TituloQuarto"), Titulo4},
               {QStringLiteral("Operador"), Usuario},
               {QStringLiteral("SimboloMoeda"), SimboloMoeda},
               {QStringLiteral("versaosistema"), VersaoPrograma},
               {QStringLiteral("LogoTipo"), CaminhoPrograma(QStringLiteral("\\bmp\\logotipo.bmp"))},
               {QStringLiteral("PaginasTotal"), QStringLiteral("0")},
               {QStringLiteral("DataHoraCriacao"), AgoraServidor().DataHoraTexto}};
  // Inserted after the standard values, so a caller's entry with the same key replaces the
  // standard one.
  c.Valores.insert(Valores);
  std::unique_ptr<TRLReport> r = fabrica(c);
  if (!r) return false;
  if (r->Title.isEmpty()) r->Title = Titulo1;
  if (!r->Prepare()) return true;
  // Empty or "S" previews, "G" exports to files, and any other mode goes to the printer.
  const bool previa = Modo.isEmpty() || Modo == QLatin1String("S");
  // The preview shows the report prepared again with its page count, as the
  // templates print it ("página 1 de 3").
  if (previa) {
    // The count is known only after a full preparation and enters through the context, so a second
    // report is built: a first pass of 3 pages runs again with "3". If the factory gives nothing
    // this time, the first report is shown.
    c.Valores[QStringLiteral("PaginasTotal")] = QString::number(r->Pages().Quantidade());
    std::unique_ptr<TRLReport> contado = fabrica(c);
    if (contado) {
      if (contado->Title.isEmpty()) contado->Title = Titulo1;
      if (!contado->Prepare()) return true;
      r = std::move(contado);
    }
  }
  // Taken only after r may have been replaced, so these are the pages of the report that is kept.
  const kv::rel::Paginas& paginas = r->Pages();
  if (previa) {
    if (janela()) janela()(*r, paginas);
    return true;
  }
  if (Modo == QLatin1String("G")) {
    ExportaRelatorioImagens(Usuario, paginas, QStringLiteral("fast"), NomeExporta);
    return true;
  }
  const auto& saida = kv::impressao::Saida();
  QString erro;
  // Copies below 1 are raised to 1. With no print function installed the message appears with an
  // empty error text.
  if (!saida.imprime || !saida.imprime(paginas, impressoraEscolhida(), 1, 0, std::max(1, Copias), &erro)) {
    mostraFalha(Usuario, QStringLiteral("não foi possível imprimir o relatório: ") + erro + QStringLiteral(" !!!"));
    return false;
  }
  return true;
}

// Returns the paths actually written, the PDF first and then the page images. An unknown Tipo
// returns an empty list before any file is touched; the comparison ignores case.
QStringList ExportaRelatorioImagens(const QString& Usuario, const kv::rel::Paginas& Paginas, const QString& Tipo,
                                    const QString& Base) {
  const QString base = Base.trimmed().isEmpty() ? QStringLiteral("relimg") : Base.trimmed();
  const QString tipo = Tipo.toLower();
  if (tipo != QLatin1String("email") && tipo != QLatin1String("fast") && tipo != QLatin1String("fortes")) return {};
  const QString pasta = CaminhoPrograma(tipo == QLatin1String("email")  ? QStringLiteral("\\nuvem\\email\\")
                                        : tipo == QLatin1String("fast") ? QStringLiteral("\\tablet\\")
                                                                        : QStringLiteral("\\Tablet\\"));
  QDir().mkpath(pasta);
  const QString pdf = pasta + base + QStringLiteral(".pdf");
  // The old PDF goes first, so a failed write cannot leave an earlier report under this name.
  QFile::remove(pdf);
  const auto& saida = kv::impressao::Saida();
  QStringList escritos;
  QString erro;
  if (saida.gravaPdf && saida.gravaPdf(Paginas, pdf, 1, 0, &erro)) escritos << pdf;
  if (tipo == QLatin1String("fast")) {
    apagaSequencia([&](int n) -> QString { return pasta + base + QStringLiteral(".%1.jpg").arg(n); });
    // Each page is written alone to a temporary name and then renamed, so page 2 of "relimg"
    // becomes "relimg.2.jpg". The first page that fails ends the loop, and the pages before it
    // stay in the result.
    for (int n = 1; n <= Paginas.Quantidade(); ++n) {
      QStringList um;
      const QString tmp = pasta + QStringLiteral("kvtmp.jpg");
      if (!saida.gravaImagens || !saida.gravaImagens(Paginas.Faixa(n, n), tmp, 150, &um, &erro) || um.isEmpty()) break;
      const QString final = pasta + base + QStringLiteral(".%1.jpg").arg(n);
      // QFile::rename does not overwrite, and the sweep above may have stopped at a gap before
      // this number.
      QFile::remove(final);
      QFile::rename(um.first(), final);
      escritos << final;
    }
    return escritos;
  }
  apagaSequencia([&](int n) -> QString { return pasta + preimp::NomeImagemPagina(n, base); });
  return escritos + ConvertePdfJpg(Usuario, Paginas, pasta + base + QStringLiteral(".jpg"), QStringLiteral("150x150"));
}

QStringList ConvertePdfJpg(const QString& Usuario, const kv::rel::Paginas& Paginas, const QString& Modelo,
                           const QString& Resolucao) {
  // Only the part before the "x" counts: "150x150" gives 150, and text without a number gives 1.
  const int dpi = std::max(1, Resolucao.section(QLatin1Char('x'), 0, 0).trimmed().toInt());
  const auto& saida = kv::impressao::Saida();
  QStringList arquivos;
  QString erro;
  if (!saida.gravaImagens || !saida.gravaImagens(Paginas, CaminhoSistema(Modelo), dpi, &arquivos, &erro))
    mostraFalha(Usuario,
                QStringLiteral("não foi possível gerar as imagens das páginas: ") + erro + QStringLiteral(" !!!"));
  return arquivos;
}

// Writes the PDF, the page images and two HTML pages under fixed names in the program's folder, so
// each call replaces the files of the previous one. Returns the image paths in page order.
QStringList PreparaEmailRelatorio(const QString& Usuario, const kv::rel::Paginas& Paginas) {
  const QString pdf = CaminhoPrograma(QStringLiteral("\\pdfrel.pdf"));
  QFile::remove(pdf);
  const auto& saida = kv::impressao::Saida();
  QString erro;
  if (saida.gravaPdf) saida.gravaPdf(Paginas, pdf, 1, 0, &erro);
  apagaSequencia([](int n) -> QString {
    return CaminhoPrograma(QStringLiteral("\\") + preimp::NomeImagemPagina(n, QStringLiteral("pdfrel")));
  });
  const QStringList imagens =
      ConvertePdfJpg(Usuario, Paginas, CaminhoPrograma(QStringLiteral("\\pdfrel.jpg")), QStringLiteral("150x150"));
  const QStringList abertura{
      QStringLiteral("<html>"), QStringLiteral("<head>"), QStringLiteral("<title>Nota Simples</title>"),
      // The pages are written in UTF-8 below, and say so.
      QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"),
      QStringLiteral("</head>"), QStringLiteral("<body bgcolor=\"#FFFFFF\" text=\"#000000\">")};
  const QStringList fecho{QStringLiteral("    <td>"), prgen::CreditoHtml(), QStringLiteral("    </td>"),
                          QStringLiteral("</body>"), QStringLiteral("</html>")};
  // Both pages share opening and closing and differ in the image source: corpo refers to
  // attachments by content id, pagina to the image files by path.
  QStringList corpo = abertura, pagina = abertura;
  for (int n = 1; n <= imagens.size(); ++n) {
    const QString nome = QFileInfo(imagens[n - 1]).fileName().toHtmlEscaped();
    // Ids count from 1 in the order of the returned list, so imagens[0] is IMAGE1; attachments
    // must keep that order.
    corpo << QStringLiteral("<p class=MsoNormal><img width=816 height=1056 id=\"Imagem_x0020_3\"")
          << QStringLiteral("src=\"cid:IMAGE%1\" alt=%2><o:p></o:p></p>").arg(n).arg(nome);
    pagina << QStringLiteral("<p class=MsoNormal><img width=816 height=1056 id=\"Imagem_x0020_3\"")
           << QStringLiteral("src=\"%1\"></p>").arg(imagens[n - 1].toHtmlEscaped());
  }
  const auto grava = [](const QString& nome, const QStringList& linhas) {
    const QString arquivo = CaminhoPrograma(nome);
    // The added empty string makes the last line end in CRLF too. When writing fails the file is
    // removed, so no partial or earlier page remains.
    if (!GravaArquivoInteiro(arquivo, (linhas + QStringList{QString()}).join(QStringLiteral("\r\n")).toUtf8()))
      QFile::remove(arquivo);
  };
  grava(QStringLiteral("\\webmail.htm"), corpo + fecho);
  grava(QStringLiteral("\\webxml.htm"), pagina + fecho);
  return imagens;
}

void DefineExecucaoFormularioFortes(ExecucaoFormularioFortes Execucao) { execucaoFortes() = std::move(Execucao); }

// A null form returns at once, even when Abortar is "S". Otherwise the form goes to the installed
// runner.
void ExecutaFormularioFortes(std::shared_ptr<TFormularioImpressao> Formulario, const QString& Abortar,
                             const QString& Modo, int Copias, const QString& NomeArquivo) {
  if (!Formulario) return;
  if (execucaoFortes()) {
    execucaoFortes()(std::move(Formulario), Modo, Copias, NomeArquivo);
  } else {
    GravaLog(QStringLiteral("ExecutaRelatorioFortes"),
             QStringLiteral("Relatório sem janela de visualização instalada"));
    // With no runner to take the form over, it is closed here after the log entry.
    Formulario->FormClose();
  }
  // Comes last, since Abort leaves the caller's flow and the form must have been run or closed by
  // then.
  if (Abortar == QLatin1String("S")) Abort();
}
