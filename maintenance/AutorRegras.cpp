/*
 * Works out what the proverbs, credits, label and exchange panels show and where they go, leaving
 * the widgets to the caller. The functions keep no state between calls and need no order.
 * MensagemSorteada reads the database and LimpaPastasInternet deletes files; the others just
 * compute and return values.
 */
#include "maintenance/AutorRegras.h"

#include <QDir>
#include <QRandomGenerator>
#include <algorithm>

#include "app/core/FrmVariaveis.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoQuery.h"

namespace kv::autoria {

QString MensagemSorteada(TZConnection* Conexao, const Sorteio& Sorteia) {
  TZQuery q(Conexao);
  if (!AbreConsulta(&q, Conexao, QStringLiteral("select * from biblia")) || q.IsEmpty()) return QString();
  const int n = q.RecordCount();
  // std::clamp needs n to be at least 1, hence the empty test above. A Sorteia that answers
  // outside 0 to n-1 is pulled to the nearest row.
  const int escolhido = std::clamp(Sorteia ? Sorteia(n) : QRandomGenerator::global()->bounded(n), 0, n - 1);
  q.First();
  for (int i = 0; i < escolhido; ++i) q.Next();
  const QString texto = q.FieldByName(QStringLiteral("Descricao"))->AsString();
  q.Close();
  return texto;
}

// For a 400x60 text, a 90x30 button, a 1920x1080 screen and a bar of 100, the panel is 600x175
// (the minimum height wins over 120), the text goes to (100, 45), the button to (440, 132) and the
// window to (660, 502). Divisions drop the fraction.
GeometriaProverbios GeometriaDosProverbios(QSize Texto, QSize Botao, QSize Tela, int AlturaBarra) {
  GeometriaProverbios g;
  g.Painel = QSize(Texto.width() + Texto.width() / 2, std::max(2 * Texto.height(), 175));
  g.Texto = QPoint((g.Painel.width() - Texto.width()) / 2, g.Painel.height() / 4 + 2);
  g.Botao = QPoint(g.Painel.width() - 70 - Botao.width(), g.Painel.height() - 13 - Botao.height());
  g.Janela = QPoint((Tela.width() - g.Painel.width()) / 2,
                    AlturaBarra + (Tela.height() - AlturaBarra - g.Painel.height()) / 2);
  return g;
}

int FiguraDosCreditos(int Sorteio) { return Sorteio == 1 ? 0 : 2; }

QStringList TextoDosCreditos() {
  return {QString(),
          QStringLiteral("Kelvor Caixa ") + VersaoPrograma,
          QStringLiteral("Gestão comercial e frente de caixa"),
          QStringLiteral("para o varejo brasileiro."),
          QString(),
          QStringLiteral("Desenvolvido e mantido pela equipe Kelvor."),
          QStringLiteral("Todos os direitos reservados."),
          QString(),
          QStringLiteral("Feito com bibliotecas livres, cada uma sob a sua licença:"),
          QStringLiteral("Qt 6 (LGPL 3), MariaDB Connector/C (LGPL 2.1),"),
          QStringLiteral("OpenSSL (Apache 2.0), libcurl (licença curl),"),
          QStringLiteral("libxml2 e xmlsec (MIT), zlib (licença zlib),"),
          QStringLiteral("libzip (BSD), libqrencode (LGPL 2.1),"),
          QStringLiteral("nlohmann/json (MIT) e FFmpeg (LGPL 2.1).")};
}

// The height ignores the chosen picture, so draws change only the width.
QSize PainelDosCreditos(QSize Escolhida, QSize Terceira, int AlturaMemo) {
  return QSize(Escolhida.width(), Terceira.height() + AlturaMemo);
}

// Case and outer blanks do not matter. LOCAL returns early and keeps the default page 2; an
// unknown or empty mode also gets page 2, but with the FTP caption and Velox on.
PreparoAntena PreparaAntena(const QString& Modo) {
  PreparoAntena p;
  const QString m = Modo.trimmed().toUpper();
  if (m == u"LOCAL") {
    p.Legenda = QStringLiteral("Capturar Dados");
    p.Velox = false;
    return p;
  }
  p.Legenda = QStringLiteral("Capturar Dados FTP");
  p.Matriz = m == u"MATRIZ";
  p.Filial = m == u"FILIAL";
  p.Ativa = p.Matriz ? 0 : p.Filial ? 1 : 2;
  return p;
}

// A 400x300 window on a 1920x1080 screen goes to (760, 445), where plain centring would give 390
// down.
QPoint PosicaoAntena(QSize Janela, QSize Tela) {
  return {(Tela.width() - Janela.width()) / 2, (Tela.height() + 100 - Janela.height()) / 2 + 5};
}

// An invalid Hoje gives two empty texts.
PeriodoTexto PeriodoCaptura(const QDate& Hoje) {
  return {QDate(Hoje.year(), Hoje.month(), 1).toString(QStringLiteral("dd/MM/yyyy")),
          Hoje.toString(QStringLiteral("dd/MM/yyyy"))};
}

void LimpaPastasInternet(const QString& PastaPrograma) {
  for (const char* sub : {"internet/enviar", "internet/recebido"}) {
    // Hidden and System are asked for because entryList would otherwise leave out dot files and
    // broken links. Subfolders stay, and a folder that does not exist gives an empty list.
    QDir d(CaminhoSistema(QDir(PastaPrograma).filePath(QLatin1String(sub))));
    for (const QString& f : d.entryList(QDir::Files | QDir::Hidden | QDir::System)) d.remove(f);
  }
}

QList<QStringList> EtiquetasDeTeste() {
  QStringList linha;
  for (int k = 1; k <= 6; ++k)
    linha << QStringLiteral("%1 - Nome Cliente\rRua do Cliente\rBairro do Cliente\rCidade + Estado do Cliente\r"
                            "CEP do Cliente")
                 .arg(k);
  // The four rows are copies of one, so the numbers restart at 1 in each row instead of running to
  // 24.
  return QList<QStringList>(4, linha);
}

}  // namespace kv::autoria
