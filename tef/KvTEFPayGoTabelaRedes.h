#pragma once
// The PayGo network table: joins the gateway's network code and names to the
// acquirer's CNPJ and its code in the CF-e table, which the fiscal documents need.
// Read once per run from "RedesPayGo.txt" in the program folder, or from the copy
// the program carries when that file is absent or too large to be a table.
#include <QString>
#include <QStringList>
#include <vector>

struct TKvTEFPayGoRede {
  int Cod_PayGo = 0;
  QString NomePayGo_IP, NomePayGo_Web;
  int Cod_SATCFe = 999;
  QString CNPJ;  // as written, blanks included
};

class TKvTEFPayGoTabelaRedes {
public:
  // A null name means "RedesPayGo.txt" in the program folder; an empty one, the copy
  // the program carries.
  explicit TKvTEFPayGoTabelaRedes(const QString& NomeArquivo = QString());
  std::vector<TKvTEFPayGoRede> Redes;
  bool Carregada = false;
  // Why the folder's file was not read (larger than a gateway's file may be),
  // the carried copy read instead; empty when it was read or is absent.
  QString Recusa;
  bool Carregar();
  const TKvTEFPayGoRede* BuscarPorCodigo(int Codigo);
  const TKvTEFPayGoRede* BuscarPorNome(const QString& Nome);

private:
  void LerLinhas(const QStringList& Linhas);
  QString NomeArquivo_;
};

// The one table of the run.
TKvTEFPayGoTabelaRedes& TabelaRedesPayGo();
