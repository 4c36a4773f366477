#include "common/KvFotoRegras.h"

#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"

namespace kv::foto {

QString AvisoLargura(const QString& Apelido, int LarguraMax) {
  return Apelido + QStringLiteral(" largura limite da imagem tem que ser ") + QString::number(LarguraMax) +
         QStringLiteral(" pixels. Verifique !!!");
}

QString AvisoAltura(const QString& Apelido, int AlturaMax) {
  return Apelido + QStringLiteral(" altura limite da imagem tem que ser ") + QString::number(AlturaMax) +
         QStringLiteral(" pixels. Verifique !!!");
}

QString AvisoTamanhoExato(const QString& Apelido, int LarguraMax, int AlturaMax) {
  return Apelido + QStringLiteral(" largura tem que ser =  ") + QString::number(LarguraMax) +
         QStringLiteral(" e altura tem que ser = ") + QString::number(AlturaMax) +
         QStringLiteral(" pixels. Verifique !!!");
}

QString AvisoFormato(const QString& Apelido) {
  return Apelido + QStringLiteral(" formato da imagem não compatível ") +
         QStringLiteral("use (Bmp ou Jpg ou JPEG). Verifique !!!");
}

QString ConfereLimites(const QString& Apelido, const QSize& Tamanho, int LarguraMax, int AlturaMax) {
  if (LarguraMax > 0 && Tamanho.width() > LarguraMax) return AvisoLargura(Apelido, LarguraMax);
  if (AlturaMax > 0 && Tamanho.height() > AlturaMax) return AvisoAltura(Apelido, AlturaMax);
  return QString();
}

QString ConfereTamanhoExato(const QString& Apelido, const QSize& Tamanho, int LarguraMax, int AlturaMax) {
  if (Tamanho.width() != LarguraMax || Tamanho.height() != AlturaMax)
    return AvisoTamanhoExato(Apelido, LarguraMax, AlturaMax);
  return QString();
}

bool NomeDeBitmap(const QString& Arquivo) { return Arquivo.contains(QLatin1String(".bmp"), Qt::CaseInsensitive); }

bool NomeDeJpeg(const QString& Arquivo) {
  return Arquivo.contains(QLatin1String(".jpg"), Qt::CaseInsensitive) ||
         Arquivo.contains(QLatin1String(".jpeg"), Qt::CaseInsensitive);
}

QString NomeJpegDoBitmap(const QString& Arquivo) {
  QString r = Arquivo;
  const int i = r.indexOf(QLatin1String("bmp"), 0, Qt::CaseInsensitive);
  if (i >= 0) r.replace(i, 3, QStringLiteral("jpg"));
  return r;
}

}  // namespace kv::foto

bool GravaTextoVisualizado(TZConnection* Rede, const QString& Tabela, const QString& Campo, const QString& Condicao,
                           const QString& Texto) {
  return ExecutaSql(QStringLiteral("update ") + Tabela + QStringLiteral(" set ") + Campo + u'=' + EntreAspas(Texto) +
                        QStringLiteral(" where ") + Condicao,
                    Rede, false);
}

QString TextoComplementado(const QString& DataHora, const QString& Usuario, const QString& Texto,
                           const QString& Antigo) {
  return QStringLiteral("[ ") + DataHora + QStringLiteral(" - ") + Usuario + QStringLiteral(" ] ") + Texto + u'\n' +
         Antigo;
}

bool ComplementaMemo(const SessaoPrograma& Sessao, const QString& Tabela, const QString& Campo, const QString& Recno,
                     const QString& Texto) {
  if (TiraEspacos(Texto).isEmpty()) return false;
  // The row as stored: when it cannot be read nothing is written.
  const QString leitura = QStringLiteral("select ") + Campo + QStringLiteral(" from ") + Tabela +
                          QStringLiteral(" where recno=") + EntreAspas(Recno);
  QString erro;
  const bool existe = !kvschema::LeSql(Sessao.Rede, leitura, &erro).isEmpty();
  if (!erro.isEmpty()) {
    GravaLog(QStringLiteral("Complementa memo"), leitura + QStringLiteral("\r\n") + erro);
    MostraMensagem(QStringLiteral("(ComplementaMemo) ") + erro, QStringLiteral("Atenção"), QStringLiteral("OK"), 0,
                   clRed, 10, 0);
    return false;
  }
  const QString excluido =
      Sessao.Apelido() + QStringLiteral(", este registro foi excluído em outra estação: o complemento não foi gravado !!!");
  if (!existe) {
    MostraMensagem(excluido, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 10, 0);
    return false;
  }
  // The entry goes above the text stored when the statement runs, not the one
  // read above: an entry another workstation added meanwhile stays below it.
  const QString entrada = TextoComplementado(AgoraServidor().DataHoraTexto, Sessao.Apelido(), Texto, QString());
  qint64 linhas = 0;
  try {
    linhas = ExecutaSqlLancamentoContando(QStringLiteral("update ") + Tabela + QStringLiteral(" set ") + Campo +
                                              QStringLiteral("=concat(:entrada,coalesce(") + Campo +
                                              QStringLiteral(",'')) where recno=:recno"),
                                          {{QStringLiteral("entrada"), entrada}, {QStringLiteral("recno"), Recno}},
                                          Sessao.Rede);
  } catch (const EDatabaseError& e) {
    GravaLog(QStringLiteral("Complementa memo"), e.Message());
    MostraMensagem(QStringLiteral("(ComplementaMemo) ") + e.Message(), QStringLiteral("Atenção"), QStringLiteral("OK"),
                   0, clRed, 10, 0);
    return false;
  }
  if (linhas == 0) {
    MostraMensagem(excluido, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 10, 0);
    return false;
  }
  return true;
}
