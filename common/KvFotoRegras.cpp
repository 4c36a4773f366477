#include "common/KvFotoRegras.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"

namespace kv::foto {

QString AvisoLargura(int LarguraMax) {
  return ApelidoLogado + QStringLiteral(" largura limite da imagem tem que ser ") + QString::number(LarguraMax) +
         QStringLiteral(" pixels. Verifique !!!");
}

QString AvisoAltura(int AlturaMax) {
  return ApelidoLogado + QStringLiteral(" altura limite da imagem tem que ser ") + QString::number(AlturaMax) +
         QStringLiteral(" pixels. Verifique !!!");
}

QString AvisoTamanhoExato(int LarguraMax, int AlturaMax) {
  return ApelidoLogado + QStringLiteral(" largura tem que ser =  ") + QString::number(LarguraMax) +
         QStringLiteral(" e altura tem que ser = ") + QString::number(AlturaMax) +
         QStringLiteral(" pixels. Verifique !!!");
}

QString AvisoFormato() {
  return ApelidoLogado + QStringLiteral(" formato da imagem não compatível ") +
         QStringLiteral("use (Bmp ou Jpg ou JPEG). Verifique !!!");
}

QString ConfereLimites(const QSize& Tamanho, int LarguraMax, int AlturaMax) {
  if (LarguraMax > 0 && Tamanho.width() > LarguraMax) return AvisoLargura(LarguraMax);
  if (AlturaMax > 0 && Tamanho.height() > AlturaMax) return AvisoAltura(AlturaMax);
  return QString();
}

QString ConfereTamanhoExato(const QSize& Tamanho, int LarguraMax, int AlturaMax) {
  if (Tamanho.width() != LarguraMax || Tamanho.height() != AlturaMax) return AvisoTamanhoExato(LarguraMax, AlturaMax);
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

bool GravaTextoVisualizado(const QString& Tabela, const QString& Campo, const QString& Condicao, const QString& Texto) {
  return ExecutaSql(QStringLiteral("update ") + Tabela + QStringLiteral(" set ") + Campo + u'=' + EntreAspas(Texto) +
                        QStringLiteral(" where ") + Condicao,
                    &KvDb->Rede, false);
}

QString TextoComplementado(const QString& DataHora, const QString& Usuario, const QString& Texto,
                           const QString& Antigo) {
  return QStringLiteral("[ ") + DataHora + QStringLiteral(" - ") + Usuario + QStringLiteral(" ] ") + Texto + u'\n' +
         Antigo;
}

bool ComplementaMemo(const QString& Tabela, const QString& Campo, const QString& Recno, const QString& Texto) {
  if (TiraEspacos(Texto).isEmpty()) return false;
  const QString onde = QStringLiteral(" where recno=") + EntreAspas(Recno);
  // The history as stored: when it cannot be read nothing is written, or the new
  // entry would replace the whole of it.
  const QString leitura = QStringLiteral("select ") + Campo + QStringLiteral(" from ") + Tabela + onde;
  QString erro;
  const QString antigo = kvschema::LeSql(&KvDb->Rede, leitura, &erro).value(0).value(0);
  if (!erro.isEmpty()) {
    GravaLog(QStringLiteral("Complementa memo"), leitura + QStringLiteral("\r\n") + erro);
    MostraMensagem(QStringLiteral("(ComplementaMemo) ") + erro, QStringLiteral("Atenção"), QStringLiteral("OK"), 0,
                   clRed, 10, 0);
    return false;
  }
  if (antigo.isEmpty())
    ExecutaSql(
        QStringLiteral("update ") + Tabela + QStringLiteral(" set ") + Campo + u'=' + EntreAspas(QString()) + onde,
        &KvDb->Rede);
  Variaveis->MemoApoio = TextoComplementado(AgoraServidor().DataHoraTexto, ApelidoLogado, Texto, antigo).split(u'\n');
  return ExecutaSql(QStringLiteral("update ") + Tabela + QStringLiteral(" set ") + Campo + u'=' +
                        EntreAspas(Variaveis->MemoApoio.join(u'\n')) + onde,
                    &KvDb->Rede);
}
