#include "platform/KvImpressoras.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "platform/KvArquivos.h"
#include "platform/KvDialogo.h"

QString IndiceImpressoraSistema;
QString IndiceImpressoraEscolhida;
QString NomeImpressoraAtual;
QString AlturaPapelAtiva = QStringLiteral("297");
QString LarguraPapelAtiva = QStringLiteral("210");

namespace kv::impressao {

namespace {

struct Estado {
  LeitorCups leitorCups;
  LeitorPapel leitorPapel;
  QList<Impressora> alvos;
  bool alvosDefinidos = false;
  QList<Impressora> lista;
  QString padraoCups;
  bool lida = false;
  QString nomePadraoLocal;
  QString nomePadrao;  // made default in this run
  QString nomeAtual;   // chosen as current in this run
  ServicoSaida saida;
};

Estado& estado() {
  static Estado e;
  return e;
}

QString normaliza(const QString& n) { return n.trimmed().toUpper(); }

void garanteLista() {
  if (!estado().lida) AtualizaImpressoras();
}

}  // namespace

void DefineLeitorCups(LeitorCups leitor) {
  estado().leitorCups = std::move(leitor);
  estado().lida = false;
}

void DefineAlvos(const QList<Impressora>& alvos) {
  estado().alvos = alvos;
  estado().alvosDefinidos = true;
  estado().lida = false;
}

QList<Impressora> Alvos() {
  if (estado().alvosDefinidos) return estado().alvos;
  return {Impressora{QStringLiteral("ARQUIVO PDF"), TipoImpressora::Arquivo,
                     CaminhoPrograma(QStringLiteral("\\impressao\\relatorio.pdf"))},
          Impressora{QStringLiteral("LPT1"), TipoImpressora::Arquivo,
                     CaminhoPrograma(QStringLiteral("\\impressao\\lpt1\\recibo.prn")), FormatoAlvo::Bruto}};
}

void AtualizaImpressoras() {
  Estado& e = estado();
  e.lista.clear();
  e.padraoCups.clear();
  if (e.leitorCups) {
    const DestinosCups d = e.leitorCups();
    for (const QString& n : d.Nomes) e.lista << Impressora{n, TipoImpressora::Cups, n};
    e.padraoCups = d.Padrao;
  }
  e.lista << Alvos();
  e.lida = true;
}

QList<Impressora> Impressoras() {
  garanteLista();
  return estado().lista;
}

QStringList NomesImpressoras() {
  QStringList l;
  for (const Impressora& i : Impressoras()) l << i.Nome;
  return l;
}

int IndiceImpressora(const QString& nome) {
  const QList<Impressora> l = Impressoras();
  const QString n = normaliza(nome);
  if (n.isEmpty()) return -1;
  for (int i = 0; i < l.size(); ++i)
    if (normaliza(l[i].Nome) == n) return i;
  return -1;
}

Impressora ImpressoraDe(int indice) {
  const QList<Impressora> l = Impressoras();
  return indice >= 0 && indice < l.size() ? l[indice] : Impressora{};
}

void DefineNomePadraoLocal(const QString& nome) { estado().nomePadraoLocal = nome; }

int IndicePadrao() {
  const int i = IndiceImpressora(estado().nomePadrao);
  return i >= 0 ? i : IndicePartida();
}

int IndicePartida() {
  Estado& e = estado();
  if (const int i = IndiceImpressora(e.nomePadraoLocal); i >= 0) return i;
  garanteLista();
  if (!e.padraoCups.isEmpty()) {
    const int i = IndiceImpressora(e.padraoCups);
    if (i >= 0) return i;
  }
  const QList<Impressora> l = e.lista;
  for (int i = 0; i < l.size(); ++i)
    if (l[i].Tipo == TipoImpressora::Arquivo) return i;
  return l.isEmpty() ? -1 : 0;
}

void DefineIndicePadrao(int indice) {
  const Impressora i = ImpressoraDe(indice);
  if (!i.Nome.isEmpty()) estado().nomePadrao = i.Nome;
}

int IndiceAtual() {
  const int i = IndiceImpressora(estado().nomeAtual);
  return i >= 0 ? i : IndicePadrao();
}

void DefineIndiceAtual(int indice) {
  const Impressora i = ImpressoraDe(indice);
  // A negative index makes the current printer follow the default again.
  if (indice < 0) estado().nomeAtual.clear();
  else if (!i.Nome.isEmpty()) estado().nomeAtual = i.Nome;
}

Impressora ImpressoraAtual() { return ImpressoraDe(IndiceAtual()); }

void DefineLeitorPapel(LeitorPapel leitor) { estado().leitorPapel = std::move(leitor); }

QSizeF PapelDe(const Impressora& i) {
  if (estado().leitorPapel) {
    const QSizeF s = estado().leitorPapel(i);
    if (s.isValid() && !s.isEmpty()) return s;
  }
  return {210, 297};
}

QString ProximoArquivoDoAlvo(const QString& destino) {
  const QFileInfo fi(destino);
  QDir().mkpath(fi.absolutePath());
  const QString base = fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName();
  const QString ext = fi.suffix().isEmpty() ? QStringLiteral("pdf") : fi.suffix();
  // One numbering for the target, whatever the extension: a PDF page and a raw
  // slip written one after the other never share a number.
  const QString prefixo = fi.completeBaseName() + QLatin1Char('-');
  QSet<int> usados;
  for (const QString& nome : QDir(fi.absolutePath()).entryList({prefixo + QStringLiteral("*")}, QDir::Files)) {
    const QString resto = nome.mid(prefixo.size());
    const int ponto = resto.indexOf(QLatin1Char('.'));
    bool ok = false;
    const int n = (ponto < 0 ? resto : resto.left(ponto)).toInt(&ok);
    if (ok) usados.insert(n);
  }
  int n = 1;
  while (usados.contains(n)) ++n;
  return QStringLiteral("%1-%2.%3").arg(base).arg(n, 4, 10, QLatin1Char('0')).arg(ext);
}

void DefineServicoSaida(ServicoSaida s) { estado().saida = std::move(s); }
const ServicoSaida& Saida() { return estado().saida; }

}  // namespace kv::impressao

using namespace kv::impressao;

bool VerificaImpressoraInstalada() {
  AtualizaImpressoras();
  if (Impressoras().isEmpty()) {
    kv::PedidoMensagem p;
    p.texto = QStringLiteral(
        "Não existe impressora definida no seu Sistema Operacional, as funções de Impressão não estarão disponíveis "
        "por este motivo!!! \n   Solução: Entre no seu administrador de impressoras do seu Sistema Operacional e "
        "defina a Impressora que vai usar mesmo que não exista uma impressora fisicamente falando (ligada ao seu "
        "micro), isto é necessário para poder pré-visualizar as impressões em tela !!!");
    p.titulo = QStringLiteral("Atenção");
    p.tipo = QStringLiteral("OK");
    kv::apresentaMensagem(p);
    return false;
  }
  IndiceImpressoraSistema = QString::number(IndiceAtual());
  return true;
}

void LeTamanhoPapel() {
  const QSizeF s = PapelDe(ImpressoraAtual());
  LarguraPapelAtiva = QString::number(qRound(s.width() * 10));
  AlturaPapelAtiva = QString::number(qRound(s.height() * 10));
}

bool DefineImpressoraPadrao() {
  bool ok = false;
  const int i = IndiceImpressoraEscolhida.trimmed().toInt(&ok);
  if (!ok || i < 0) return true;
  if (ImpressoraDe(i).Nome.isEmpty()) return false;
  DefineIndicePadrao(i);
  return true;
}
