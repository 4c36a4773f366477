/*
 * Sends text to paper or file by three routes, a raw printer document, a text file and the printer
 * driver, and also chooses the printer and fills a form's company header. The routes share state
 * held for the whole program: the last failure reason, the one open text file, the viewer callback
 * and the wait function. A text document is a sequence of calls, start, lines, end, so two
 * documents cannot be interleaved. SelecionaImpressora has to run before a print that depends on
 * its choice, because the print routines take whatever printer is current at that moment. No lock
 * guards the shared state, so the calls belong on one thread.
 */
#include "common/UntFuncoesGenericas_Impressao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Empresa.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvArquivos.h"
#include "platform/KvBanco.h"
#include "platform/KvImpressoras.h"
#include "platform/KvRelatorio.h"
#include "platform/KvTelaImpressao.h"

namespace {

// Holds the reason of the latest print call only: the print routines clear it on entry, so a
// caller reads it before starting another print.
QString& falha() {
  static QString f;
  return f;
}

AberturaTextoViewer& aberturaViewer() {
  static AberturaTextoViewer a;
  return a;
}

std::function<void(int)>& pausa() {
  static std::function<void(int)> p = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
  return p;
}

// The text file of a text document: one for the whole program.
struct ArquivoTexto {
  // Open from the start call to the end call; nome keeps the bare name given at the start, which
  // the end call uses for the copy and for the viewer.
  QFile arquivo;
  QString nome;
};
ArquivoTexto& arquivoTexto() {
  static ArquivoTexto a;
  return a;
}

// Returns false so that a failing branch can record its reason and leave in one statement.
bool falhou(const QString& motivo) {
  falha() = motivo;
  return false;
}

}  // namespace

QString FalhaImpressao() { return falha(); }

// Pausa must hold a callable: the waits invoke it without testing, and an empty std::function
// throws when called.
void DefinePausaImpressao(std::function<void(int)> Pausa) { pausa() = std::move(Pausa); }
void PausaImpressao(int ms) { pausa()(ms); }

bool ImprimeTextoDos(const QString& Modo, const QString& Linha, const QStringList* Memo, bool Mostra,
                     const QString& Arquivo, bool Inicio, bool Fim) {
  // Cleared on every call, not once per document, so a caller has to check the result of each
  // line; a later good line returns true again.
  falha().clear();
  const bool arquivo = Modo == QLatin1String("F") || Modo == QLatin1String("V");
  if (!arquivo) {
    if (Inicio) {
      PrintDos.GetDefaultPrinterName();
      // A failed start does not return here. The line below is still tried, but its reason is
      // stored only when none is there yet, so the start's reason survives.
      if (!PrintDos.BeginDoc()) falha() = PrintDos.UltimoErro();
    }
    // The end takes precedence over the line: with Fim set, Linha is not written, even when Inicio
    // is set too.
    if (Fim) {
      if (!PrintDos.EndDoc() && falha().isEmpty())
        falha() =
            PrintDos.UltimoErro().isEmpty() ? QStringLiteral("a impressão não foi concluída") : PrintDos.UltimoErro();
    } else if (!PrintDos.WriteLn(Linha) && falha().isEmpty()) {
      falha() =
          PrintDos.UltimoErro().isEmpty() ? QStringLiteral("a impressora não está aberta") : PrintDos.UltimoErro();
    }
    return falha().isEmpty();
  }
  ArquivoTexto& t = arquivoTexto();
  const QString nome = Arquivo.trimmed().isEmpty() ? QStringLiteral("PrintDos.txt") : Arquivo.trimmed();
  if (Inicio) {
    // Closes a file left open by a document that never reached its end; QFile must not be given a
    // new name while open.
    t.arquivo.close();
    t.nome = nome;
    t.arquivo.setFileName(CaminhoPrograma(QStringLiteral("\\") + nome));
    if (!t.arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
      return falhou(
          QStringLiteral("não foi possível criar o arquivo %1: %2").arg(t.arquivo.fileName(), t.arquivo.errorString()));
  }
  if (Fim) {
    if (!t.arquivo.isOpen()) return falhou(QStringLiteral("o arquivo %1 não está aberto").arg(nome));
    const QString trabalho = t.arquivo.fileName();
    // QFile buffers its writes and close() returns nothing, so the explicit flush is what reveals
    // a full disk or similar failure.
    const bool gravado = t.arquivo.flush();
    t.arquivo.close();
    const QString copia = CaminhoPrograma(QStringLiteral("\\txt\\") + t.nome);
    QDir().mkpath(QFileInfo(copia).absolutePath());
    // The previous copy goes even when the flush failed, so that old text is not taken for the new
    // document.
    QFile::remove(copia);
    if (!gravado || !CopiaArquivo(trabalho, copia))
      return falhou(QStringLiteral("não foi possível gravar o arquivo %1").arg(copia));
    // Reached only after a good copy; on failure the working file stays in the program folder with
    // the text written so far.
    QFile::remove(trabalho);
  } else {
    if (!t.arquivo.isOpen()) return falhou(QStringLiteral("o arquivo %1 não está aberto").arg(nome));
    // The file is in Windows-1252 with CRLF line ends, and a write shorter than the converted line
    // counts as a failure.
    const QByteArray b = TextoWindows1252(Linha) + "\r\n";
    if (t.arquivo.write(b) != b.size())
      return falhou(
          QStringLiteral("falha ao gravar o arquivo %1: %2").arg(t.arquivo.fileName(), t.arquivo.errorString()));
  }
  // Any successful file-mode call with Mostra gets here, including one for a single line. The copy
  // under "\txt\" exists only once the end call has run, so a viewer that reads the file needs
  // Mostra on that call.
  if (Mostra) ImprimeMemo(Memo, t.nome);
  return true;
}

void ImprimeMemo(const QStringList* Memo, const QString& Arquivo, const QString& Alinhamento, const QString& Titulo,
                 const QString& TipoImpressora, const QString& Modelo, const QString& NaoUsado,
                 const QString& SoConfirma) {
  if (aberturaViewer())
    aberturaViewer()(Memo, Arquivo, Alinhamento, Titulo, TipoImpressora, Modelo, NaoUsado, SoConfirma);
}

void DefineAberturaTextoViewer(AberturaTextoViewer Abertura) { aberturaViewer() = std::move(Abertura); }

namespace {
// The chosen printer becomes the raw printer's target, the default for a laser
// kind, else the current printer.
void escolhe(const QString& Nome, const QString& Tipo) {
  PrintDos.PrinterName = TiraEspacos(Nome);
  if (Tipo == QLatin1String("laser")) VerificaImpressoraPadrao(Nome);
  else AtivaImpressora(Nome, -1);
}
}  // namespace

void SelecionaImpressora(const QString& Nome, const QString& Local, const QString& Tipo) {
  if (!Nome.trimmed().isEmpty() && ExisteImpressora(Nome, QStringLiteral("S"), Local)) {
    // The named printer stays the raw printer's target, so that a raw receipt
    // goes where the document was sent.
    escolhe(Nome, Tipo);
    return;
  }
  // Once ImpressoraPadraoPreConta is set the search ends here: if it is not installed, the raw
  // target becomes the default printer and the network setting is not consulted.
  if (!ImpressoraPadraoPreConta.isEmpty()) {
    if (ExisteImpressora(ImpressoraPadraoPreConta, QStringLiteral("S"), Local)) escolhe(ImpressoraPadraoPreConta, Tipo);
    else PrintDos.GetDefaultPrinterName();
    return;
  }
  // When this fails too, the printers already selected stay as they were.
  if (!ImpressoraPadraoPreContaRede.isEmpty() &&
      ExisteImpressora(ImpressoraPadraoPreContaRede, QStringLiteral("S"), Local))
    escolhe(ImpressoraPadraoPreContaRede, Tipo);
}

namespace {

const QString TiposTermicos = QStringLiteral(
    "TÉRMICA FAST,EPSON TM-T20,EPSON TM-T81,TÉRMICA COM ENDEREÇO,BEMATECH - MP4200TH,BEMATECH - MP4000TH,BEMATECH - "
    "MP2100TH,BEMATECH - MP2500TH,BEMATECH - MP20MI");

// Card and thermal layout: bold Courier New at the size, lines at x 10; a line
// ending in "#$nn" prints its text before the marker at size nn, 20 characters to
// a row and at most two rows.
void desenhaColuna(kv::impressao::TelaImpressao& tela, const QStringList& linhas, int tamanho, bool quebraPagina) {
  // The marker is found anywhere in the line, and what follows it is not printed. "TOTAL#$12"
  // prints "TOTAL" at size 12 and moves down 45.
  static const QRegularExpression marcador(QStringLiteral("#\\$(\\d\\d)"));
  const QString fonte = QStringLiteral("Courier New");
  int y = 0;
  for (const QString& linha : linhas) {
    const QRegularExpressionMatch m = marcador.match(linha);
    if (m.hasMatch()) {
      const QString texto = linha.left(m.capturedStart());
      tela.Fonte(fonte, m.captured(1).toInt(), true);
      if (texto.size() <= 20) {
        tela.Texto(10, y, texto);
        y += 45;
      } else {
        tela.Texto(10, y, texto.left(20));
        // The second row takes up to 22 characters, so text beyond the 42nd is not printed.
        tela.Texto(10, y + 45, texto.mid(20, 22));
        y += 90;
      }
    } else {
      tela.Fonte(fonte, tamanho, true);
      tela.Texto(10, y, linha);
      y += 30;
    }
    // Tested after the line is drawn. Plain lines step by 30, so the 81st brings y to 2430 and
    // starts a new page.
    if (quebraPagina && y > 2400) {
      tela.Linha(2400, y, 5, y);
      tela.NovaPagina();
      y = 0;
    }
  }
}

bool termina(kv::impressao::TelaImpressao& tela) {
  if (!tela.Termina())
    return falhou(tela.Erro().isEmpty() ? QStringLiteral("a impressão não foi concluída") : tela.Erro());
  return true;
}

}  // namespace

bool ConfiguraMemoImpressora(const QString& Tipo, int Tamanho, const QStringList& Memo) {
  falha().clear();
  const QStringList& linhas = Memo;
  const QString maiusculo = Tipo.toUpper();
  const bool cartao = Tipo.contains(QLatin1String("cartaocredito"));
  const bool procomp = Tipo == QLatin1String("Procomp");
  const bool elgin = Tipo == QLatin1String("Elgin");
  const bool laser = Tipo == QLatin1String("Laser ou Deskjet");
  // A substring test on the joined list. The empty check is needed because every string contains
  // the empty one, which would make a blank kind thermal.
  const bool termica = !Tipo.isEmpty() && TiposTermicos.contains(maiusculo);
  if (!(laser || cartao || procomp || elgin || termica)) {
    if (!PrintDos.BeginDoc()) {
      falha() = PrintDos.UltimoErro();
      PrintDos.EndDoc();
      return false;
    }
    // A failed line does not stop the rest; the first reason recorded is the one kept.
    for (const QString& l : linhas)
      if (!PrintDos.WriteLn(l) && falha().isEmpty()) falha() = PrintDos.UltimoErro();
    if (!PrintDos.EndDoc() && falha().isEmpty()) falha() = PrintDos.UltimoErro();
    return falha().isEmpty();
  }
  const kv::impressao::Impressora impressora = kv::impressao::ImpressoraAtual();
  std::unique_ptr<kv::impressao::TelaImpressao> tela = kv::impressao::CriaTela(impressora);
  if (!tela) return falhou(QStringLiteral("não há como imprimir pelo driver nesta estação"));
  if (!tela->Inicia(QStringLiteral("Kelvor")))
    return falhou(tela->Erro().isEmpty() ? QStringLiteral("a impressora %1 não abriu").arg(impressora.Nome)
                                         : tela->Erro());
  if (laser) {
    tela->Fonte(QStringLiteral("Lucida Console"), 12, false);
    int y = 50;
    for (const QString& l : linhas) {
      tela->Texto(30, y, l);
      // "Tg" has both a tall letter and a descender, so its height suits any line, blank ones
      // included.
      y += tela->AlturaTexto(QStringLiteral("Tg")) + 5;
      if (tela->AlturaPagina() < y) {
        tela->NovaPagina();
        y = 50;
      }
    }
    return termina(*tela);
  }
  // This kind takes its lines from "\txt\relg.txt", not from Memo, and ignores Tamanho, so the
  // file must be written before the call.
  if (procomp) {
    QFile f(CaminhoPrograma(QStringLiteral("\\txt\\relg.txt")));
    QStringList arquivo;
    if (f.open(QIODevice::ReadOnly))
      for (const QByteArray& l : f.readAll().split('\n')) arquivo << QString::fromLatin1(l).remove(QLatin1Char('\r'));
    // Text ending in a line break splits into one extra empty piece: "A\r\nB\r\n" gives "A", "B"
    // and "", and the last is dropped.
    if (!arquivo.isEmpty() && arquivo.last().isEmpty()) arquivo.removeLast();
    tela->Fonte(QStringLiteral("Courier New"), 5, true);
    tela->NovaPagina();
    tela->Texto(0, 0, QStringLiteral("  "));
    int y = 15;
    for (const QString& l : arquivo) {
      tela->Texto(0, y, QStringLiteral("   ") + l);
      y += 15;
    }
    pausa()(1000);
    tela->Texto(0, y, QStringLiteral("  "));
    pausa()(1000);
    return termina(*tela);
  }
  // Only the card and Elgin kinds break pages; the thermal kinds print one continuous column.
  desenhaColuna(*tela, linhas, Tamanho, cartao || elgin);
  if (cartao) pausa()(1000);
  return termina(*tela);
}

bool ImprimeLinhasViewer(bool Driver, const QString& Tipo, const QStringList& Linhas) {
  // The viewer prints the text it shows, whatever the shared memo holds.
  if (Driver) return ConfiguraMemoImpressora(Tipo, 7, Linhas);
  falha().clear();
  PrintDos.GetDefaultPrinterName();
  bool ok = PrintDos.BeginDoc();
  // Kept in a local because ImprimeTextoDos clears the shared reason on every line; the first
  // failure is put back at the end.
  QString motivo = PrintDos.UltimoErro();
  for (const QString& l : Linhas)
    if (!ImprimeTextoDos(QStringLiteral("P"), l, nullptr, false, QString(), false, false)) {
      ok = false;
      if (motivo.isEmpty()) motivo = FalhaImpressao();
    }
  if (!PrintDos.EndDoc()) {
    ok = false;
    if (motivo.isEmpty()) motivo = PrintDos.UltimoErro();
  }
  if (!ok) falha() = motivo.isEmpty() ? QStringLiteral("a impressão não foi concluída") : motivo;
  return ok;
}

void CabecalhoEmpresa(const SessaoPrograma& Sessao, const QString& Empresa, const ControlesCabecalho& Fortes,
                      const ControlesCabecalho& QuickReport, TRLImage* OutraFigura, TFigura* Imagem) {
  TZQuery q;
  const bool achou =
      Sessao.Rede &&
      AbreConsulta(&q, Sessao.Rede,
                   QStringLiteral("select cnpj,RazaoSocial,Endereco,Bairro,Numero,Telefone,Cep,InscricaoEstadual,"
                                  "Fantasia,EmpresaNomeCompleto,VendaMensagem,VendaDados,logomarca from empresa "
                                  "where descricao=") +
                       EntreAspas(Empresa)) &&
      !q.IsEmpty();
  // Gives empty text when no row was found, so callers need no test of their own.
  auto campo = [&](const char* c) { return achou ? q.FieldByName(QLatin1String(c))->AsString().trimmed() : QString(); };
  if (achou)
    DefineDadosEmpresaDoPrograma({campo("cnpj"), campo("RazaoSocial"), campo("Endereco"), campo("Bairro"),
                                  campo("Numero"), campo("Telefone"), campo("Cep"), campo("InscricaoEstadual"),
                                  campo("Fantasia")});
  // The company's own logo, else the general one.
  QImage logo;
  // An empty or unreadable picture field yields a null image, which leads to the session's logo.
  if (achou) logo = QImage::fromData(q.FieldByName(QStringLiteral("logomarca"))->AsBytes());
  if (logo.isNull()) logo = Sessao.Aparencia.LogoEmpresa;
  if (Fortes.Figura || QuickReport.Figura || Imagem) {
    for (TRLImage* f : {Fortes.Figura, QuickReport.Figura, OutraFigura})
      if (f) f->Picture = logo;
    if (Imagem) Imagem->Assign(logo);
  } else {
    DefineLogoEmpresaDoPrograma(logo);
  }
  QString nome = NomeEmpresa, mensagem = EnderecoEmpresa1, dados = EnderecoEmpresa2, cnpj = CnpjEmpresa;
  if (achou) {
    cnpj = campo("cnpj");
    // The three texts change as a group: with a full name present, the sale message and data are
    // taken even when blank, and not mixed with the address.
    if (!campo("EmpresaNomeCompleto").isEmpty()) {
      nome = campo("EmpresaNomeCompleto");
      mensagem = campo("VendaMensagem");
      dados = campo("VendaDados");
    } else if (!campo("RazaoSocial").isEmpty()) {
      nome = campo("RazaoSocial");
      mensagem = campo("Endereco");
      // The captions stay when a field is blank: district "Centro" alone gives "Centro Cep:
      // Tel.:".
      dados = campo("Bairro") + QStringLiteral(" Cep:") + campo("Cep") + QStringLiteral(" Tel.:") + campo("Telefone");
    }
  }
  for (const ControlesCabecalho* c : {&Fortes, &QuickReport}) {
    if (c->Nome) c->Nome->Caption = nome;
    if (c->Mensagem) c->Mensagem->Caption = mensagem;
    if (c->Dados) c->Dados->Caption = dados;
    if (c->Cnpj) c->Cnpj->Caption = cnpj;
  }
}
