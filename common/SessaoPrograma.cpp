#include "common/SessaoPrograma.h"

#include "common/UntFuncoesGenericas_Direitos.h"
#include "db/KvConnect.h"

SessaoPrograma SessaoDoPrograma() {
  SessaoPrograma s;
  s.Login = LoginAtual();
  s.Empresa = EmpresaLogada;
  s.Maquina = NumeroMaquina;
  s.TabelaConfig = TabelaConfigMaquina;
  s.Sistema = SistemaEmExecucao();
  s.Modulo = ModuloEmExecucao();
  if (KvDb) {
    s.Rede = &KvDb->Rede;
    s.Local = &KvDb->Local;
    s.Tmp = &KvDb->Tmp;
  }
  s.Direitos = DireitosDoLogado();
  if (Variaveis) s.OpcoesLocais = Variaveis->ListaConfigLocal;
  return s;
}
