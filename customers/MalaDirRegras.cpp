#include "customers/MalaDirRegras.h"

#include <QDir>
#include <QFile>

QString ChecaColunasEtiqueta(int Colunas) {
  if (Colunas >= 1 && Colunas <= 6) return QString();
  return QStringLiteral("A etiqueta desta estação está configurada com ") + QString::number(Colunas) +
         QStringLiteral(" coluna(s); configure de 1 a 6 colunas na configuração de etiqueta !!!");
}

QList<QStringList> LinhasDeEtiquetas(const QStringList& Textos, int Colunas) {
  QList<QStringList> linhas;
  if (Colunas < 1) return linhas;
  for (int i = 0; i < Textos.size(); i += Colunas) {
    QStringList l;
    for (int k = 0; k < Colunas; ++k) l << Textos.value(i + k);
    linhas << l;
  }
  return linhas;
}

QString EntradaListaEmail(const QString& Nome, const QString& Email) {
  return Nome + u'<' + Email + QStringLiteral(">;");
}

ArquivoListaEmail GravaListaEmail(const QString& NomeDigitado, const QStringList& Entradas, bool UmPorLinha,
                                  const QString& Pasta) {
  ArquivoListaEmail r;
  const QString nome = NomeDigitado.trimmed();
  r.Nome = nome.contains(QLatin1String(".txt")) ? nome : nome + QStringLiteral(".txt");
  if (nome.isEmpty() || nome.contains(u'/') || nome.contains(u'\\') || nome.contains(QLatin1String(".."))) {
    r.Erro = QStringLiteral("O nome da lista não pode conter pastas nem \"..\" !!!");
    return r;
  }
  const QString pasta = QDir(Pasta).filePath(QStringLiteral("txt"));
  QDir().mkpath(pasta);
  QFile f(QDir(pasta).filePath(r.Nome));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    r.Erro = f.errorString();
    return r;
  }
  for (const QString& e : Entradas) {
    f.write(e.toUtf8());
    if (UmPorLinha) f.write("\r\n");
  }
  f.close();
  r.Gravado = f.error() == QFile::NoError;
  if (!r.Gravado) r.Erro = f.errorString();
  return r;
}

#include "customers/RegistroSql.h"
#include "db/UntFuncoesSql_Lancamento.h"

ConfigEtiqueta LeConfigEtiqueta(const QString& TabelaConfig, TZConnection* Conexao) {
  const QStringList v = LinhaSql(Conexao,
                                 QStringLiteral("select ETQLARGURAPAPEL,ETQALTURAPAPEL,ETQMARGEM,ETQTOPO,ETQCOLUNA,"
                                                "ETQALTURA,ETQCOMPRIMENTO,ETQDISTLAT,ETQDISTALT from ") +
                                     TabelaConfig + QStringLiteral(" limit 0,1"),
                                 {});
  ConfigEtiqueta c;
  if (v.isEmpty()) return c;
  c.LarguraPapel = v.value(0).toDouble();
  c.AlturaPapel = v.value(1).toDouble();
  c.Margem = v.value(2).toInt();
  c.Topo = v.value(3).toInt();
  c.Colunas = v.value(4).toInt();
  c.Altura = v.value(5).toInt();
  c.Comprimento = v.value(6).toInt();
  c.DistLat = v.value(7).toInt();
  c.DistAlt = v.value(8).toInt();
  return c;
}

void GravaLinhasEtiqueta(const QList<QStringList>& Linhas, const QString& Tabela, TZConnection* Conexao) {
  ExecutaLancamento(
      [&] {
        ExecutaSqlLancamento(QStringLiteral("delete from ") + Tabela, {}, Conexao);
        for (int i = 0; i < Linhas.size(); i += 200) {
          QList<QVariantList> bloco;
          for (int k = i; k < Linhas.size() && k < i + 200; ++k) {
            QVariantList l;
            for (int c = 0; c < 6; ++c) l << Linhas[k].value(c);
            bloco << l;
          }
          ParametrosSql p;
          const QString marcas = ParametrosLinhas(bloco, p);
          ExecutaSqlLancamento(QStringLiteral("insert into ") + Tabela +
                                   QStringLiteral(" (Etiqueta1,Etiqueta2,Etiqueta3,Etiqueta4,Etiqueta5,Etiqueta6) values ") +
                                   marcas,
                               p, Conexao);
        }
      },
      Conexao);
}
