#pragma once
// The municipality table service of the fiscal components: municipalities of the
// IBGE table (code, name, state) read from a cache file of lines "code;name;UF"
// (";", "|" or a tab between the fields; UTF-8), searched by code or by name within
// a state. Names are compared without accents, letter case and extra blanks.
#include <QDateTime>
#include <QList>
#include <QString>

struct TKvMunicipio {
  int Codigo = 0;
  QString Nome;
  QString UF;
};

class TKvIBGE {
public:
  // Full path of the cache file; the table is (re)read when the path or the file changes.
  QString CacheArquivo;

  // Municipalities with that code. Raises EKvException when the file is missing or unreadable.
  QList<TKvMunicipio> BuscarPorCodigo(int codigo);
  // Municipalities of the state with that name.
  QList<TKvMunicipio> BuscarPorNome(const QString& nome, const QString& uf);

private:
  void carregar();
  QList<TKvMunicipio> municipios_;
  QString arquivoLido_;
  QDateTime modificadoEm_;
};
