/*
 * Turns what the preview windows show and read (zoom box, page label, page ranges, save panel)
 * into plain values and texts, keeping no state between calls. A range edit goes through
 * PaginaDaFaixa first and, once both ends are numbers, through FaixaValida; each of the two has
 * its own message for the user.
 */
#include "reports/PreImpNwRegras.h"

#include "common/core/UntFuncoesGenericas_Texto.h"

namespace preimp {

int ZoomDoTexto(const QString& texto) {
  // The digits are joined across any other sign, so "12,5 %" reads as 125.
  QString d;
  for (QChar c : texto)
    if (c.isDigit()) d += c;
  bool ok = false;
  // Nine digits are the most taken, since 999999999 still fits an int. A text without digits fails
  // the conversion and gives 100.
  const int z = d.left(9).toInt(&ok);
  return ok ? z : 100;
}

QString TextoDoZoom(int zoom) { return QString::number(zoom) + QStringLiteral(" %"); }

// A width of 1024 gives 105, 800 gives 80, 640 gives 100, and one in between, such as 720, stays
// at 90.
int ZoomInicial(int larguraTela) {
  int z = 90;
  if (larguraTela == 640) z += 10;
  else if (larguraTela == 800) z -= 10;
  else if (larguraTela > 800) z += 15;
  return z;
}

QString RotuloPagina(int atual, int total) { return QStringLiteral("Pág. %1/%2").arg(atual).arg(total); }

Faixa FaixaPaginas(int paginas) {
  // Zero pages land here too.
  if (paginas < 2) return {QStringLiteral("Só tem uma Página"), false, QStringLiteral("1"), QStringLiteral("1")};
  return {QStringLiteral("Todas as %1 páginas").arg(paginas), true, QStringLiteral("1"), QString::number(paginas)};
}

bool FaixaValida(int inicio, int fim) { return fim >= inicio; }

std::optional<int> PaginaDaFaixa(const QString& texto) {
  // Typed the shop's way: "1.200" is page twelve hundred.
  const std::optional<qint64> n = InteiroDoTexto(texto);
  // The bounds are checked before the narrowing, so a number too big for an int gives nullopt
  // instead of a wrapped page.
  if (!n || *n < -2147483647 || *n > 2147483647) return std::nullopt;
  return int(*n);
}

QString MensagemPaginaInvalida(const QString& usuario) {
  return usuario + QStringLiteral(", a página da faixa deve ser um número, por favor Verifique !!!");
}

QString MensagemFaixaInvalida(const QString& usuario) {
  return usuario +
         QStringLiteral(", a página final da faixa não pode ser menor que a Inicial., por favor Verifique !!!");
}

QString MensagemNomeArquivo(const QString& usuario) {
  return usuario + QStringLiteral(", Define o Nome do Arquivos que será Gravado !!!");
}

PainelGravacao PainelDoFormato(const QString& formato) {
  const QString f = formato.toUpper();
  if (f == QLatin1String("TXT"))
    return {QStringLiteral(" Defina o Nome e Local da Gravação do Arquivo TXT"), QStringLiteral("*.txt"),
            QStringLiteral("\\txt")};
  if (f == QLatin1String("XLS"))
    return {QStringLiteral(" Defina o Nome e Local da Gravação do Arquivo XLS"), QStringLiteral("*.xls"),
            QStringLiteral("\\xls")};
  // Any format other than TXT and XLS gets the HTML panel, an empty one included.
  return {QStringLiteral(" Defina o Nome e Local da Gravação do Arquivo Html"), QStringLiteral("*.htm;*.html"),
          QStringLiteral("\\htm")};
}

QString FormatoDoTitulo(const QString& titulo) {
  const QString t = titulo.toUpper();
  for (const char* f : {"HTML", "TXT", "XLS", "PDF"})
    if (t.contains(QLatin1String(f))) return QString::fromLatin1(f);
  return {};
}

QString NomeComExtensao(const QString& nome, const QString& extensao, bool sempre) {
  if (sempre || !nome.contains(QLatin1Char('.'))) return nome + extensao;
  return nome;
}

std::optional<QString> AjustaLinhaTexto(const QString& linha) {
  QString l = LimpaCaracteresEspeciais(linha);
  // Each replacement is as long as what it replaces, so the columns of the draft line stay where
  // they were.
  l.replace(QLatin1String("L "), QLatin1String("  "));
  l.replace(QLatin1String(" p "), QLatin1String("   "));
  l.replace(QLatin1String(" w "), QLatin1String("   "));
  if (l.trimmed().isEmpty()) return std::nullopt;
  return l;
}

ModoFortes ModoDoTexto(const QString& modo) {
  if (modo == QLatin1String("P")) return ModoFortes::Imprime;
  if (modo == QLatin1String("G")) return ModoFortes::Tablet;
  if (modo == QLatin1String("E")) return ModoFortes::Email;
  // The letters are compared with their case; an empty or unknown mode previews.
  return ModoFortes::Visualiza;
}

QString NomeImagemPagina(int pagina, const QString& base) {
  // Page 7 of base "rel" gives "p007rel.jpg"; page 1000 takes four digits.
  return QStringLiteral("p%1%2.jpg").arg(pagina, 3, 10, QLatin1Char('0')).arg(base);
}

}  // namespace preimp
