#include "pos/CxSessaoCaixa.h"

#include "app/core/FrmVariaveis.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"

SessaoCaixa SessaoCaixaDoPrograma() {
  SessaoCaixa s;
  s.Login = LoginAtual();
  s.Empresa = EmpresaLogada;
  s.Maquina = NumeroMaquina;
  s.TabelaConfig = TabelaConfigMaquina;
  if (Variaveis) {
    s.SistemaAtivo = Variaveis->SistemaAtivo.Text();
    s.Modulo = Variaveis->NomeModulo.Text();
  }
  if (KvDb) {
    s.Rede = &KvDb->Rede;
    s.Local = EscolheConexao(&KvDb->Local, &KvDb->Rede);
    s.Tmp = EscolheConexao(&KvDb->Tmp, &KvDb->Rede);
  }
  return s;
}
